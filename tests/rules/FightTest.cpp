// Fights on a running headless game: the damage roll against attack, defence and fight modifiers, the
// three outcomes, the chain of fight backs, what each attack targets, and the preview.
#include <gtest/gtest.h>

#include <optional>

#include <algorithm>

#include "library/LibTestSupport.h"
#include "library/TextHelper.h"
#include "rules/actions/ActionPanel.h"
#include "rules/actions/ActionUI.h"
#include "rules/actions/FightActions.h"
#include "support/FreshActionUI.h"
#include "world/BuildingMgmt.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"
#include "world/WorldFixture.h"

using namespace worldtest;
using Actions::ActionEvent;
using Classes::Actions::ActionAttackUnit;
using Game::S;

namespace {

// Fixture for fights in a started game. Each test makes its own fighters, sets their numbers and
// attacks either directly through the action or through the panel and clicks.
class FightTest : public WorldTest {
  protected:
    std::optional<qmtest::FreshActionUI> freshUi;
    void SetUp() override {
        WorldTest::SetUp();
        Start();
        // The optional delays construction until the game has started. As a member of the derived
        // class it is destroyed before the WorldTest base.
        freshUi.emplace();
        // Without this, modifiers from the loaded library would be multiplied into the damage and
        // the exact numbers below would not hold.
        Game::Lib::Game().fightModis->Data.clear();
    }
    Actions::HeadlessActionUI& UI() { return *Actions::ActionUI::Headless(); }

    // A unit of a type of its own, so that each test sets the numbers it needs.
    Units::UnitInfo& Fighter(int player, const std::string& type, int atk, int def, int damMin, int damMax,
                             int hp = 20) {
        // The type is shared by name: a second call with the same name rewrites the numbers for
        // units that already exist, so fighters of one type in one test need equal values.
        auto& t = Game::Lib::Units().GetOrCreate(type);
        auto& warrior = Game::Lib::Units()["warrior"];
        // Movement, icon and actions are borrowed from the warrior, so only the fight numbers
        // differ from a built-in unit.
        t.movement = warrior.movement;
        t.Icon = warrior.Icon;
        t.action = warrior.action;
        t.atk = atk, t.def = def, t.damMin = damMin, t.damMax = damMax, t.hp = hp, t.ap = 10;
        // Scans row by row and takes the first field without unit or building. A GameError from
        // Create only means that the next field is tried.
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                Tools::KVector p(x, y, 0);
                if (!S::Unit().Free(p) || !S::Building().Free(p) || S::Unit().At(p)) continue;
                try {
                    auto& u = S::Unit().Create(player, type, p);
                    // The unit's record gets its own hit points, attack, defence and action
                    // points. The damage range is set on the type alone, which is why tests change
                    // it later through the library.
                    u.data->hp = u.data->hpMax = hp;
                    u.data->atk = atk, u.data->def = def;
                    u.data->ap = u.data->apMax = 10;
                    return u;
                } catch (const Tools::GameError&) {
                }
            }
        throw std::runtime_error("no free field");
    }
    // The percentage is a change, not a factor: 50 gives x 1.5 and -100 gives x 0. The same id
    // overwrites its earlier value, so two modifiers need two ids.
    void Modi(const std::string& id, int percent) { Game::Lib::Game().fightModis->GetOrCreate(id).modi = percent; }
    ActionAttackUnit& Attack() {
        // The cast is unchecked, so "attackUnit" must stay registered with ActionAttackUnit or a
        // class derived from it.
        return static_cast<ActionAttackUnit&>(Libraries::LClass::s->GetNewAction("attackUnit"));
    }
    // Gives the title at the front of the element's infos, or an empty string when there are none.
    // The tests rely on the latest notification being in front.
    static std::string FirstNoti(MapElements::MapElementInfo& e) {
        return e.data->info.infos.empty() ? std::string() : e.data->info.infos.front()->title;
    }
};

}  // namespace

// Each point of attack above the defence adds 5 %, each point below takes off 2.5 %. So 15 against
// 5 gives 4 x 1.5 = 6, and 0 against 60 gives 4 x (1 - 1.5) = -2. The sign chooses the outcome:
// positive is a hit, zero a draw, negative a fight back.
TEST_F(FightTest, TheRollIsScaledByAttackAgainstDefenceAndByEveryMetModifier) {
    struct Case {
        int atk, def, roll;
        std::vector<int> modis;
        int damage;
    };
    for (auto& c : std::vector<Case>{
             {5, 5, 4, {}, 4},         // equal: the roll
             {15, 5, 4, {}, 6},        // 10 above: x 1.5
             {5, 15, 4, {}, 3},        // 10 below: x 0.75
             {0, 40, 4, {}, 0},        // 40 below: x 0
             {0, 41, 5, {}, 0},        // -0.125 truncates to a draw, not a fight back
             {0, 60, 4, {}, -2},       // far below: the defender fights back
             {5, 5, 4, {50}, 6},       // +50 %
             {5, 5, 4, {50, -50}, 3},  // each modifier multiplies: 4 x 1.5 x 0.5
             {15, 5, 9, {-100}, 0},    // -100 % makes every roll nothing
         }) {
        // Modifiers from the previous case would otherwise multiply into this one, as the ids m0
        // and m1 are used again.
        Game::Lib::Game().fightModis->Data.clear();
        for (size_t i = 0; i < c.modis.size(); ++i) Modi("m" + std::to_string(i), c.modis[i]);
        // Equal minimum and maximum damage take the chance out of the roll, so the result can be
        // compared exactly.
        auto& a = Fighter(1, "a", c.atk, 0, c.roll, c.roll);
        auto& d = Fighter(2, "d", 0, c.def, 1, 1);
        EXPECT_EQ(ActionAttackUnit::CalcDamage(a, d), c.damage) << c.atk << " against " << c.def;
        // Both fighters are removed before the next case, which makes new ones under the same type
        // names. The references end with this pass.
        a.Kill(), d.Kill();
        S::Unit().CollectDead();
    }
}

// One pair goes through all three attacks, so the hit points carry over: 10, then 7 after the hit,
// 7 after the draw, and 0 at the end. Attack equals defence, so the roll is the damage.
TEST_F(FightTest, DamageDrawAndDestructionAreToldToBothSides) {
    auto& a = Fighter(1, "a", 5, 5, 3, 3);
    auto& d = Fighter(2, "d", 5, 5, 3, 3, 10);
    Attack().Perform(a, d);
    EXPECT_EQ(d.data->hp, 7);
    // Each side reads its own unit by name alone and the opponent with the owner in brackets,
    // hence the two labels.
    std::string aLabel = a.Name() + " (" + P(1).name + ")", dLabel = d.Name() + " (" + P(2).name + ")";
    EXPECT_EQ(UI().LastMessage(), "info:You won. " + dLabel + " lose 3 HP.");
    EXPECT_EQ(FirstNoti(d), aLabel + " attacked you. " + d.Name() + " lose 3 HP.");

    // A draw: nothing lost, the defence sound, the defender told.
    Game::Lib::Units()["a"].damMin = Game::Lib::Units()["a"].damMax = 0;
    // The unit made earlier follows the changed type, because the roll reads the damage range
    // there. A roll of 0 x 1 is the draw.
    Attack().Perform(a, d);
    EXPECT_EQ(d.data->hp, 7);
    EXPECT_EQ(UI().LastMessage(), "info:" + a.Name() + " and " + dLabel + " are equal, nothing to win.");
    EXPECT_EQ(UI().sounds.back(), "defend");
    EXPECT_EQ(FirstNoti(d), "Defended against " + aLabel);

    // At least the hit points left: destroyed, and the owner still learns who did it.
    Game::Lib::Units()["a"].damMin = Game::Lib::Units()["a"].damMax = 7;
    // The roll of 7 matches the 7 hit points left exactly, which tests the boundary: reaching zero
    // is enough to destroy.
    Attack().Perform(a, d);
    EXPECT_TRUE(d.IsDead());
    // With the unit dead, the message is looked for in the owner's infos. That list can hold other
    // entries, so it is searched instead of read from the front.
    std::vector<std::string> told;
    for (auto& i : P(2).info.infos) told.push_back(i->title);
    EXPECT_TRUE(testlib::Contains(told, aLabel + " attacked you. " + d.Name() + " lose 7 HP."));
}

// Attack 0 against defence 60 turns the roll of 4 into -2, so the defender strikes back. Its 5
// against 5 leaves the full 4, and the attacker drops from 20 to 16.
TEST_F(FightTest, AFightBackCostsTheAttackerAndTheChainOfThemEnds) {
    // The attacker's rolls are always below zero; the defender's hit.
    auto& a = Fighter(1, "a", 0, 5, 4, 4);
    auto& d = Fighter(2, "d", 5, 60, 4, 4);
    Attack().Perform(a, d);
    EXPECT_EQ(a.data->hp, 16);
    EXPECT_EQ(d.data->hp, 20);
    EXPECT_EQ(UI().LastMessage(), "info:" + d.Name() + " (" + P(2).name + ") fight back.");
    // In the fight back the roles are swapped: the original attacker is the one told that it was
    // attacked.
    EXPECT_EQ(FirstNoti(a), d.Name() + " (" + P(2).name + ") attacked you. " + a.Name() + " lose 4 HP.");

    // Both sides always below zero: the fight ends as a draw instead of going on for ever.
    Game::Lib::Units()["a"].def = 60;
    // Now the fight back fails as well: 5 against 60 is 55 below, so 4 x -0.375 = -1.5, still
    // negative after truncation. The hit points must stay as the first fight left them.
    Attack().Perform(a, d);
    EXPECT_EQ(a.data->hp, 16);
    EXPECT_EQ(d.data->hp, 20);
    EXPECT_EQ(UI().sounds.back(), "defend");
}

TEST_F(FightTest, EachAttackTargetsItsKindAndRefusesWithoutChargingWhenThereIsNone) {
    auto& a = Fighter(1, "a", 5, 5, 2, 2);
    auto& own = Fighter(1, "d", 5, 5, 2, 2);
    // Both units have the type "d", so the owner alone decides which of them may be attacked.
    auto& enemy = Fighter(2, "d", 5, 5, 2, 2);
    auto& list = a.data->action;
    // The list came from the warrior. It is emptied so that it holds just the two attacks under
    // test.
    list.actions.clear();
    Actions::Add(list, "attackUnit", "");
    int ap = a.data->ap;
    struct Case {
        std::string action;
        Tools::KVector at;
        std::string refusal;  // empty: fought
    };
    // The town and its hall stand on the enemy unit's own field. That field then holds both kinds
    // of target, and the action must pick the right one.
    int town = S::Towns().Create("Keep", 2, enemy.Pos(), false);
    auto& hall = S::Building().Create(town, "hallLight", enemy.Pos());
    int hallHp = hall.data->hp = hall.data->hpMax = 10;
    Tools::KVector empty(15, 11, 0);
    while (!S::Unit().Free(empty) || !S::Building().Free(empty)) empty.x--;
    Actions::Add(list, "attackBuilding", "");
    // The one case that is fought comes last. It costs action points, and the refusals before it
    // are all compared with the same starting amount.
    for (auto& c : std::vector<Case>{{"attackUnit", empty, "There is no unit to attack here."},
                                     {"attackUnit", a.Pos(), a.Name() + " belongs to you."},
                                     {"attackUnit", own.Pos(), own.Name() + " belongs to you."},
                                     {"attackBuilding", empty, "There is no building to attack here."},
                                     {"attackBuilding", enemy.Pos(), ""}}) {
        Tools::KVector at = c.at;
        auto* h = list.Get(c.action);
        h->req = {};  // the action's own guard, whatever the data asks
        std::string mess = Actions::Perform(list, *h, ActionEvent::Direct, &P(1), &a, &at);
        // The returned text is empty for a refusal too. The reason reaches the player through the
        // UI message, which is checked next.
        EXPECT_EQ(mess, "");
        if (c.refusal.empty()) continue;
        EXPECT_EQ(UI().LastMessage(), "error:" + c.refusal) << c.action;
        EXPECT_EQ(a.data->ap, ap) << c.action;
    }
    // The building on the field was hit, not the unit standing on it.
    EXPECT_EQ(S::Town(town).id, town);
    EXPECT_EQ(hall.data->hp, hallHp - 2);
    EXPECT_EQ(enemy.data->hp, 20);
    // The cost is taken exactly once, for the single attack that was carried out.
    EXPECT_EQ(a.data->ap, ap - list.Get("attackBuilding")->cost);
}

TEST_F(FightTest, ThePreviewShowsTheCurrentValuesAndModifiersOnlyBetweenUnits) {
    // SetUp emptied the modifiers, so one must exist for the header to appear.
    Modi("fightModiTest", 10);
    // A real range of 1 to 4 is used here, as the preview has to show both ends.
    auto& a = Fighter(1, "a", 3, 0, 1, 4);
    auto& d = Fighter(2, "d", 0, 2, 1, 1);
    a.data->atk = 7;  // the preview shows the record, the roll uses the type
    ActionAttackUnit& attack = Attack();
    auto holder = attack.Create("");
    UI::RecordingPanelBuilder panel;
    Classes::Actions::ActionDisplaySettings sett(panel, &P(1), &a, d.Pos(), &holder);
    attack.BuildPanel(sett);
    auto texts = panel.Texts();
    EXPECT_EQ(texts.front(), "header:Attack " + d.Name());
    using Tools::TextHelper;
    for (auto& want : std::vector<std::string>{
             "header:" + TextHelper::Cap(a.Name() + " attacks"), "image:Attack: 7@atk", "image:Damage: 1-4@damage",
             "header:" + TextHelper::Cap(d.Name() + " defends"), "image:Defence: 2@def"})
        EXPECT_TRUE(testlib::Contains(texts, want)) << want;
    EXPECT_TRUE(testlib::Contains(texts, "header:Fight modifiers"));

    // Against a building: no modifiers; compact: the title alone.
    S::Building().Create(S::Towns().Create("Keep", 2, d.Pos(), false), "hallLight", d.Pos());
    // With the unit dead, the building is the target left on the field. The unit is not collected,
    // because its position is still read below.
    d.Kill();
    UI::RecordingPanelBuilder onBuilding;
    Classes::Actions::ActionDisplaySettings bsett(onBuilding, &P(1), &a, d.Pos(), &holder);
    attack.BuildPanel(bsett);
    EXPECT_FALSE(testlib::Contains(onBuilding.Texts(), "header:Fight modifiers"));
    UI::RecordingPanelBuilder compact;
    Classes::Actions::ActionDisplaySettings csett(compact, &P(1), &a, d.Pos(), &holder);
    csett.compact = true;
    attack.BuildPanel(csett);
    EXPECT_EQ(compact.lines.size(), 1u);
}

// Follows the way a player takes: press the panel button, click the foe's field, then choose
// "Attack" in the window that opens. Both a unit and a building go through it.
TEST_F(FightTest, TheBuiltInWarriorAndTowerReachTheirAttackThroughTheInteraction) {
    auto& foe = Fighter(2, "foe", 0, 0, 1, 1);
    int town = S::Towns().Create("Guard", 1, foe.Pos(), false);
    // A warrior and a tower of player 1 on the fields next to the foe.
    std::vector<Tools::KVector> near;
    // The straight neighbours come before the diagonal ones, so they are preferred for the warrior
    // and the tower.
    for (auto d : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}) {
        Tools::KVector f = foe.Pos().Diff(d.first, d.second, 0);
        // Valid is asked first, so that fields beyond the map's edge are not looked up.
        if (f.Valid() && S::Unit().Free(f) && S::Building().Free(f)) near.push_back(f);
    }
    // Must stop the test here, as near[0] and near[1] are read next.
    ASSERT_GE(near.size(), 2u);
    auto& warrior = S::Unit().Create(1, "warrior", near[0]);
    auto& tower = S::Building().Create(town, "tower", near[1]);
    warrior.data->construction.reset();  // trained and built already
    tower.data->construction.reset();
    for (MapElements::MapElementInfo* e : std::vector<MapElements::MapElementInfo*>{&warrior, &tower}) {
        e->data->ap = e->data->apMax = 10;
        P(1).fog.Clear(foe.Pos(), 1);
        // The button is found by id, since its index may differ between the warrior and the tower.
        // -1 marks a missing button.
        int index = -1;
        for (auto& b : Actions::ActionPanel::Buttons(*e, &P(1)))
            if (b.id == "attackUnit") index = b.index;
        ASSERT_GE(index, 0) << e->Name();
        Actions::ActionPanel::Press(*e, index, &P(1));  // the own field holds no enemy: through interact
        ASSERT_NE(Actions::ActionUI::ActiveAction(), nullptr) << e->Name() << UI().LastMessage();
        Actions::ActionUI::Click(foe.Pos());
        Actions::ActionUI::Click(foe.Pos());
        auto* w = UI().OpenSplit("Interaction");
        ASSERT_NE(w, nullptr) << e->Name();
        auto entry = std::find_if(w->entries.begin(), w->entries.end(), [](auto& x) { return x.title == "Attack"; });
        ASSERT_NE(entry, w->entries.end());
        // The message reads the optional only when the check fails, which is just when it holds a
        // value.
        EXPECT_FALSE(entry->disabled.has_value()) << *entry->disabled;
        int hp = foe.data->hp;
        size_t messages = UI().messages.size();
        entry->perform();
        // The roll of the built-in types is not fixed here. So the test asks for a new message and
        // for hit points that did not rise, which also allows a draw.
        EXPECT_GT(UI().messages.size(), messages);
        EXPECT_LE(foe.data->hp, hp);
        // Closed so that the next element's pass finds its own window and not this one.
        w->Close();
    }
}
