// The debug window on a running endless game and the debug page of a map element.
#include <gtest/gtest.h>

#include "EndlessFixture.h"
#include "engine/App.h"
#include "engine/Prefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tree.h"
#include "library/L.h"
#include "library/LSys.h"
#include "library/NationRecords.h"
#include "support/HeadlessApp.h"
#include "support/UiDriver.h"
#include "ui/debug/DebugWindow.h"
#include "ui/map/GameSceneBuilder.h"
#include "ui/map/OnMapUI.h"
#include "ui/start/Scenes.h"
#include "ui/start/SpriteHelper.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "ui/windows/WindowPanelBuilder.h"
#include "ui/windows/WindowsMgmt.h"
#include "world/GameMgmt.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace {

using Game::S;

// Every test here starts on a ready endless game in debug mode with the start windows closed. The
// helpers go through the driver's clicks, except for FoundFirstTown, which changes the world
// directly.
class DebugWindowTest : public ::testing::Test {
  protected:
    DebugWindowTest() : app(uitest::Endless(true)), driver(&app.Backend()) {}
    void SetUp() override {
        ASSERT_TRUE(app.RunUntil([] { return UI::GameScene::Get() && UI::GameScene::Get()->Ready(); }, 5000));
        // A window left open could lie over a button that a test wants, and the driver's Click
        // would then return false.
        CloseAll();
        app.Frames(12);
    }
    void CloseAll() {
        while (UI::WindowsMgmt::self && UI::WindowsMgmt::self->CloseNewest()) app.Frames(1);
    }
    void OpenDebug() {
        // The button is found by its hover label: TopLabels moves the pointer over the bar's
        // buttons in turn and hands back the one whose label begins with "Debug".
        qe::SceneObject* button = nullptr;
        uitest::TopLabels(app, driver, "Debug", &button);
        ASSERT_TRUE(button) << "no debug button on the top bar";
        ASSERT_TRUE(driver.Click(*button));
        app.Frames(2);
        ASSERT_TRUE(driver.Find("Give 500 gold"));
    }
    // The result says that the click landed, not that the action behind it worked: "Give 500 gold"
    // without a town still returns true and fails into the error window.
    bool Press(const std::string& text) {
        bool ok = driver.Click(text);
        app.Frames(1);
        return ok;
    }
    // Founds a town on the field of the active player's first unit and removes that unit, so that
    // the field is free for a unit given later. The player must still have a unit, or at(0)
    // throws.
    Towns::Town& FoundFirstTown() {
        Players::Player& p = *S::ActPlayer();
        auto* unit = S::Unit().GetByPlayer(p.id).at(0);
        // Taken as a value before the unit is killed, since the town is created from it.
        Tools::KVector pos = unit->Pos();
        // The map is random: a chest may stand on the start field, so no town hall here.
        int id = S::Towns().Create("Debugburg", p.id, pos, false);
        unit->Kill();
        app.Frames(1);
        return S::Town(id);
    }
    // app stands before driver because members are built in the order of their declaration and the
    // driver takes app's backend.
    qmtest::HeadlessApp app;
    qe::ui::UiDriver driver;
};

TEST(DebugButton, OnlyInDebugMode) {
    qmtest::HeadlessApp app(uitest::Endless(false));
    qe::ui::UiDriver driver(&app.Backend());
    ASSERT_TRUE(app.RunUntil([] { return UI::GameScene::Get() && UI::GameScene::Get()->Ready(); }, 5000));
    app.Frames(2);
    auto labels = uitest::TopLabels(app, driver);
    // Without this check a bar with no buttons at all would pass the loop below.
    EXPECT_FALSE(labels.empty());
    for (auto& l : labels) EXPECT_EQ(l.find("Debug"), std::string::npos) << l;
}

TEST_F(DebugWindowTest, GoldResearchAndUnitsNeedAFirstTown) {
    OpenDebug();
    EXPECT_TRUE(driver.Find("DPI: 96"));
    // Without a town the click fails into the error window and nothing changes.
    ASSERT_TRUE(Press("Give 500 gold"));
    EXPECT_FALSE(app.Errors().empty());
    CloseAll();
    OpenDebug();
    ASSERT_TRUE(Press("Give unit"));
    EXPECT_TRUE(driver.Find("Field is blocked"));
    CloseAll();

    Towns::Town& town = FoundFirstTown();
    // Read before the click, so that the check is on the gain and does not depend on what a new
    // town starts with.
    int gold = town.GetRes("gold");
    OpenDebug();
    ASSERT_TRUE(Press("Give 500 gold"));
    EXPECT_EQ(town.GetRes("gold"), gold + 500);
    ASSERT_TRUE(Press("Give research"));
    EXPECT_EQ(town.GetRes("research"), 100);
    // With one town the trade opens on it at once.
    size_t open = UI::WindowsMgmt::self->GetAllOpenWindow().size();
    ASSERT_TRUE(Press("Trade"));
    app.Frames(1);
    EXPECT_EQ(UI::WindowsMgmt::self->GetAllOpenWindow().size(), open + 1);
    UI::WindowsMgmt::self->CloseNewest();
    app.Frames(1);

    ASSERT_TRUE(Press("Give unit"));
    auto* record = Libraries::L::b->units->Values().front();
    ASSERT_TRUE(Press(record->Name()));
    // The new unit is expected on the town's own field, which FoundFirstTown cleared.
    auto* unit = S::Unit(town.pos);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->data->type, record->id);
    EXPECT_FALSE(unit->IsUnderConstruction());
    // Picking a unit must leave neither the debug window's buttons nor the unit choice on screen.
    EXPECT_FALSE(driver.Find("Give 500 gold"));
    EXPECT_FALSE(driver.Find("units"));
}

TEST_F(DebugWindowTest, ButtonsActOnThePlayerWhoseTurnItIs) {
    OpenDebug();
    Players::Player* first = S::ActPlayer();
    // The debug window stays open over the change of turn. Its buttons therefore have to ask for
    // the active player when clicked and not keep the one it was opened under.
    S::Game().NextPlayer();
    ASSERT_TRUE(uitest::HandOver(app, driver));
    // Clicking the cover need not finish the change of turn at once, so frames run until another
    // player is active and the game is idle. The result of the wait is not looked at; the
    // comparison of the two players below catches a turn that did not change.
    app.RunUntil([first] { return S::ActPlayer() != first && !S::Game().Busy(); }, 500);
    app.Frames(2);
    Players::Player* second = S::ActPlayer();
    ASSERT_NE(first, second);
    ASSERT_TRUE(Press("Finish all research"));
    auto researches = Libraries::L::b->researches->Values();
    ASSERT_FALSE(researches.empty());
    for (auto* r : researches) {
        EXPECT_TRUE(second->research.IsFinish(r->id)) << r->id;
        // The first player is the control: research finished for both would pass the line above
        // and fail here.
        EXPECT_FALSE(first->research.IsFinish(r->id)) << r->id;
    }
    ASSERT_TRUE(Press("Unfinish all research"));
    for (auto* r : researches) EXPECT_FALSE(second->research.IsFinish(r->id)) << r->id;
}

TEST_F(DebugWindowTest, SwitchFogTwiceRestoresTheDisplayNotTheData) {
    Players::Player& p = *S::ActPlayer();
    std::string name = "Fog of war " + std::to_string(p.id);
    // Collects the active flags of the objects named like this player's fog layer, in the order of
    // the visit, so that two calls can be compared entry by entry.
    auto shown = [&] {
        std::vector<bool> out;
        qe::App::Get().Root().Visit(true, [&](qe::SceneObject& o) {
            if (o.Name() == name) out.push_back(o.ActiveSelf());
            return true;
        });
        return out;
    };
    auto before = shown();
    ASSERT_FALSE(before.empty());
    // Kept from before the first switch for the last check: the button may change what is drawn,
    // while this must stay equal.
    auto fog = p.fog;
    OpenDebug();
    ASSERT_TRUE(Press("Switch Fog"));
    // The first layer's old state stands for all of them, so the layers are expected to begin in
    // one common state.
    for (bool b : shown()) EXPECT_EQ(b, !before.front());
    ASSERT_TRUE(Press("Switch Fog"));
    EXPECT_EQ(shown(), before);
    EXPECT_TRUE(p.fog == fog);
}

TEST_F(DebugWindowTest, TheInfoWindowsDebugPageEditsHpAndApAtOnce) {
    auto* unit = S::Unit().GetByPlayer(S::ActPlayerID()).at(0);
    UI::WindowBuilderSplit& w = unit->ShowInfoWindow();
    app.Frames(2);
    UI::SplitElementPtr page;
    for (auto& e : w.elements)
        if (e->title == "Debug") page = e;
    ASSERT_TRUE(page) << "no debug entry";
    ASSERT_TRUE(driver.Click(page->button->Object()));
    app.Frames(1);
    EXPECT_TRUE(driver.Find("Position: " + unit->Pos().ToString()));
    auto inputs = w.infoPanel->GetComponentsInChildren<qe::ui::InputField>();
    // The fields are told apart by position alone, the first for hp and the second for ap, so a
    // new field placed before them would break this test.
    ASSERT_GE(inputs.size(), 2u);
    inputs[0]->SetValue("7");
    // No frame and no confirming click lies between the input and this check: the page writes to
    // the unit as soon as the value changes.
    EXPECT_EQ(unit->data->hp, 7);
    inputs[1]->SetValue("");  // while typing: no number, nothing changes
    inputs[1]->SetValue("3");
    EXPECT_EQ(unit->data->ap, 3);
    EXPECT_TRUE(driver.Find("Set Finish"));
}

}  // namespace
