// Equipment: slots, what the town can offer, putting on and taking off with the store and the item's
// own actions, and who may do it.
#include <gtest/gtest.h>

#include <optional>

#include "library/T.h"
#include "rules/actions/ActionUI.h"
#include "support/FreshActionUI.h"
#include "world/BuildingMgmt.h"
#include "world/Equipment.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"
#include "world/WorldFixture.h"

using namespace worldtest;
using Game::S;
using Items::Equipment;

namespace {

class EquipmentTest : public WorldTest {
  protected:
    std::optional<qmtest::FreshActionUI> freshUi;
    Units::UnitInfo* unit = nullptr;
    Towns::Town* town = nullptr;

    void SetUp() override {
        WorldTest::SetUp();
        Start();
        freshUi.emplace();
        int id = S::Towns().Create("Harbour", 1, {12, 6, 0}, true);
        town = &S::Town(id);
        unit = &S::Unit().Create(1, "scout", {3, 6, 0});
        unit->data->townId = id;
    }
    Actions::HeadlessActionUI& UI() { return *Actions::ActionUI::Headless(); }
    std::vector<std::string> OfferedIds(const std::string& category) {
        std::vector<std::string> ids;
        for (auto* i : Equipment::Offered(*unit, category)) ids.push_back(i->id);
        return ids;
    }
};

}  // namespace

TEST_F(EquipmentTest, SlotsFollowTheKindOfElement) {
    std::vector<std::string> ids;
    for (auto& s : Equipment::Slots(*unit)) ids.push_back(s.id + ":" + s.category);
    EXPECT_EQ(ids, (std::vector<std::string>{"hand1:hand", "hand2:hand", "armour:armour", "shoe:shoe"}));
    auto& b = S::Building().Create(town->id, "house", {11, 6, 0});
    ids.clear();
    for (auto& s : Equipment::Slots(b)) ids.push_back(s.id + ":" + s.category);
    EXPECT_EQ(ids, (std::vector<std::string>{"pos1:building", "pos2:building", "pos3:building"}));
}

TEST_F(EquipmentTest, PuttingOnAndTakingOffMovesTheStoreAndTheItemsActions) {
    // None in store: not offered.
    EXPECT_TRUE(OfferedIds("hand").empty());
    town->AddRes("spyglass", 2, Towns::ResType::Gift);
    EXPECT_EQ(OfferedIds("hand"), std::vector<std::string>{"spyglass"});

    int range = unit->CalcVisibleRange(unit->Pos(), 1);
    EXPECT_EQ(Equipment::Equip(*unit, "hand1", "spyglass", &P(1)), std::nullopt);
    EXPECT_EQ(*unit->data->items.Find("hand1"), "spyglass");
    EXPECT_EQ(town->GetRes("spyglass"), 1);
    EXPECT_EQ(unit->CalcVisibleRange(unit->Pos(), 1), range + 1);
    // Worn in one hand, not offered for the other, although the town has one more.
    EXPECT_TRUE(OfferedIds("hand").empty());
    EXPECT_NE(Equipment::Equip(*unit, "hand2", "spyglass", &P(1)), std::nullopt);
    EXPECT_EQ(town->GetRes("spyglass"), 1);

    // Another item for the filled slot: the old one back (+1) and undone, the new one taken (-1).
    auto* items = Libraries::L::b->items;
    ASSERT_TRUE(items->ContainsKey("armour"));
    (*items)["armour"].category = "hand";  // a second hand item for the swap
    town->AddRes("armour", 1, Towns::ResType::Gift);
    int def = unit->data->def;
    EXPECT_EQ(Equipment::Equip(*unit, "hand1", "armour", &P(1)), std::nullopt);
    EXPECT_EQ(unit->data->def, def + 2);
    EXPECT_EQ(town->GetRes("spyglass"), 2);
    EXPECT_EQ(town->GetRes("armour"), 0);
    EXPECT_EQ(unit->CalcVisibleRange(unit->Pos(), 1), range);
    // The shared record keeps its holders as they were.
    EXPECT_EQ((*items)["spyglass"].action.Count(), 1u);

    // Taking off returns it; an empty slot changes nothing.
    EXPECT_EQ(Equipment::TakeOff(*unit, "hand1", &P(1)), std::nullopt);
    EXPECT_EQ(town->GetRes("armour"), 1);
    EXPECT_EQ(unit->data->def, def);
    EXPECT_FALSE(unit->data->items.Contains("hand1"));
    EXPECT_EQ(Equipment::TakeOff(*unit, "hand2", &P(1)), std::nullopt);
    EXPECT_EQ(town->GetRes("armour"), 1);
    EXPECT_EQ(town->GetRes("spyglass"), 2);
}

TEST_F(EquipmentTest, OnlyTheOwnerWithATownChangesEquipment) {
    town->AddRes("spyglass", 1, Towns::ResType::Gift);
    auto refused = Equipment::Equip(*unit, "hand1", "spyglass", &P(2));
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(*refused, unit->Name() + " belongs to " + P(1).name);
    EXPECT_FALSE(unit->data->items.Contains("hand1"));
    EXPECT_EQ(town->GetRes("spyglass"), 1);

    unit->data->townId = -1;
    EXPECT_EQ(Equipment::Equip(*unit, "hand1", "spyglass", &P(1)), Libraries::T("townNo"));
    Equipment::ShowChoice(*unit, Equipment::Slots(*unit)[0]);
    ASSERT_FALSE(UI().oks.empty());
    EXPECT_EQ(UI().oks.back(), std::make_pair(Libraries::T("itemEquipNew"), Libraries::T("townNo")));
}

TEST_F(EquipmentTest, TheWindowsShowTheSlotsAndChoosingUpdatesThem) {
    town->AddRes("spyglass", 1, Towns::ResType::Gift);
    Equipment::ShowWindow(*unit);
    ASSERT_FALSE(UI().windows.empty());
    auto page = UI().windows.back();
    EXPECT_NE(page->panel.Find("header", Libraries::T("itemhand1")), nullptr);
    ASSERT_TRUE(page->panel.Click(Libraries::T("itemEquipNo")));  // the first slot's button
    ASSERT_FALSE(UI().splitWindows.empty());
    auto choice = UI().splitWindows.back();
    EXPECT_EQ(choice->title, Libraries::T("itemEquipNew"));
    ASSERT_EQ(choice->Count(), 2u);
    EXPECT_EQ(choice->entries[0].title, Libraries::T("itemEquipUn"));
    EXPECT_EQ(choice->entries[1].title, Libraries::T("spyglass"));
    choice->entries[1].perform();
    EXPECT_EQ(*unit->data->items.Find("hand1"), "spyglass");
    // The page is drawn again with the item on its slot.
    EXPECT_TRUE(page->closed);
    auto& lines = UI().windows.back()->panel.lines;
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1].kind, "button");
    EXPECT_EQ(lines[1].icon, (*Libraries::L::b->items)["spyglass"].Sprite());
}
