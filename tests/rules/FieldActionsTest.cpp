// The repeated walks (explore, examine) and the actions that change a field: terrain, claims, vision,
// improvements and chests, on the headless valley game.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <set>

#include "library/NationRecords.h"
#include "library/T.h"
#include "library/improvements/Improvement.h"
#include "map/CircleGenerator.h"
#include "map/GameMapData.h"
#include "rules/actions/ActionPanel.h"
#include "rules/actions/ActionUI.h"
#include "rules/actions/FieldActions.h"
#include "rules/actions/FieldChangeActions.h"
#include "rules/actions/RepeatActions.h"
#include "support/FreshActionUI.h"
#include "world/BuildingMgmt.h"
#include "world/Terrain.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"
#include "world/WorldFixture.h"

using namespace worldtest;
using Actions::ActionEvent;
using Actions::ActionHolder;
using Game::S;

namespace {

// Records every field offered as a goal and accepts none.
class GoalRecorder : public Classes::Actions::BaseRepeatAction {
  public:
    GoalRecorder() : BaseRepeatAction("explore") {}
    std::vector<Tools::KVector> offered;
    void PerformRepeat(Players::Player*, Units::UnitInfo&, const Tools::KVector&, ActionHolder&) override {}
    bool AddGoal(Units::UnitInfo&, ActionHolder&, const Tools::KVector& pos) override {
        offered.push_back(pos);
        return false;
    }
};

class FieldActionsTest : public WorldTest {
  protected:
    std::optional<qmtest::FreshActionUI> freshUi;
    void SetUp() override {
        WorldTest::SetUp();
        Start();
        freshUi.emplace();
        UI().windows.clear();
        UI().messages.clear();
    }
    Actions::HeadlessActionUI& UI() { return *Actions::ActionUI::Headless(); }
    Units::UnitInfo& Make(const std::string& type, Tools::KVector pos, int player = 1) {
        auto& u = S::Unit().Create(player, type, pos);
        u.data->ap = u.data->apMax;
        return u;
    }
    ActionHolder& HolderOf(MapElements::MapElementInfo& e, const std::string& id) { return e.data->action.Need(id); }
    std::string Perform(MapElements::MapElementInfo& e, const std::string& id, Tools::KVector pos,
                        ActionEvent evt = ActionEvent::Direct) {
        return Actions::Perform(e.data->action, HolderOf(e, id), evt, &P(1), &e, &pos);
    }
    std::string LastNoti(MapElements::MapElementInfo& e) {
        return e.data->info.infos.empty() ? "" : e.data->info.infos.front()->title;
    }
    std::string LastPlayerNoti(int player = 1) {
        return P(player).info.infos.empty() ? "" : P(player).info.infos.front()->title;
    }
    int Visible(int player, int level = 0) {
        int n = 0;
        auto& lvl = S::Map().Level(level);
        for (int x = 0; x < lvl.Width(); ++x)
            for (int y = 0; y < lvl.Height(); ++y) n += P(player).fog.Visible({x, y, level});
        return n;
    }
};

}  // namespace

TEST_F(FieldActionsTest, GoalsAreSearchedInTheRingOfTheRadiusThenOverTheWholeLevel) {
    auto& u = Make("scout", {3, 6, 0});
    auto& lvl = S::Map().Level(0);
    // radius = apMax / 5 * 2
    for (auto [apMax, radius] : std::vector<std::pair<int, int>>{{12, 4}, {4, 0}}) {
        SCOPED_TRACE(apMax);
        u.data->apMax = apMax;
        GoalRecorder rec;
        ActionHolder holder;
        holder.id = "explore";
        u.data->waiting = MapElements::ActionWaiting(HolderOf(u, "explore"), u.data->action, u.Pos());
        EXPECT_FALSE(rec.FindPos(&P(1), u, u.Pos(), holder));
        auto ring = UI::CircleGenerator::Gen(u.Pos(), radius);
        ASSERT_EQ(rec.offered.size(), ring.size() + static_cast<size_t>(lvl.Width() * lvl.Height()));
        EXPECT_TRUE(std::equal(ring.begin(), ring.end(), rec.offered.begin()));
        // Then column by column from (0, 0).
        EXPECT_EQ(rec.offered[ring.size()], Tools::KVector(0, 0, 0));
        EXPECT_EQ(rec.offered[ring.size() + 1], Tools::KVector(0, 1, 0));
        EXPECT_EQ(LastNoti(u), Libraries::T("actionRepeatErrorDestination", Libraries::T("explore")));
        EXPECT_FALSE(u.data->waiting.has_value());
    }
}

TEST_F(FieldActionsTest, ExploringWalksIntoTheUnseenUntilNothingReachableIsLeft) {
    auto& u = Make("scout", {3, 6, 0});
    int before = Visible(1);
    Perform(u, "explore", u.Pos());
    ASSERT_TRUE(u.data->waiting.has_value());
    EXPECT_TRUE(u.data->waiting->endless);
    EXPECT_NE(u.Pos(), Tools::KVector(3, 6, 0));

    for (int turn = 0; turn < 60 && u.data->waiting; ++turn) {
        u.data->ap = u.data->apMax;
        u.StartPlayerRound();
    }
    EXPECT_FALSE(u.data->waiting.has_value());
    EXPECT_GT(Visible(1), before);
    EXPECT_EQ(LastNoti(u), Libraries::T("actionRepeatErrorDestination", Libraries::T("explore")));
    // What is left in the fog is what a walker cannot reach: across the water at x = 8.
    auto& lvl = S::Map().Level(0);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < lvl.Height(); ++y) {
            Tools::KVector f(x, y, 0);
            if (lvl.Terrain(x, y, false).id == "water" || P(1).fog.Visible(f)) continue;
            ADD_FAILURE() << "left in the fog: " << f.ToString();
        }
}

TEST_F(FieldActionsTest, ExploringWithoutFogEndsAtOnce) {
    P(1).fog.noFog = true;
    auto& u = Make("scout", {3, 6, 0});
    Perform(u, "explore", u.Pos());
    EXPECT_FALSE(u.data->waiting.has_value());
    EXPECT_EQ(LastNoti(u), Libraries::T("actionRepeatErrorDestination", Libraries::T("explore")));
    EXPECT_EQ(u.Pos(), Tools::KVector(3, 6, 0));
}

TEST_F(FieldActionsTest, AWalkThatMeetsTheFogWaitsForTheNextTurnAndSaysWhy) {
    auto& u = Make("worker", {3, 6, 0});
    auto& holder = HolderOf(u, "moveTo");
    auto* moveTo = dynamic_cast<Classes::Actions::ActionMoveTo*>(&Actions::PerformAction(holder));
    ASSERT_NE(moveTo, nullptr);
    // A unit that sees nothing around it: the second field of the way stays in the fog.
    auto& record = const_cast<Libraries::Units::DataUnit&>(u.DataUnit());
    int range = record.visibilityRange;
    record.visibilityRange = 0;
    P(1).fog.noFog = false;
    Tools::KVector first(4, 6, 0), second(5, 6, 0), goal(6, 6, 0);
    P(1).fog.Clear(first, 0);
    auto& fog = P(1).fog.visible.at(0);
    for (auto f : {second, goal}) fog.cells[static_cast<size_t>(f.x) * fog.h + f.y] = '0';
    ASSERT_FALSE(P(1).fog.Visible(second));
    holder.data.Set("pos", goal.ToString());
    MapElements::ActionWaiting w(holder, u.data->action, u.Pos());
    w.endless = true;
    u.data->waiting = w;
    moveTo->MoveToPos(&P(1), u, holder);
    record.visibilityRange = range;
    // One field on, then it waits at the fog: the goal and the walk stay, and the note tells why.
    EXPECT_EQ(u.Pos(), first);
    EXPECT_TRUE(u.data->waiting.has_value());
    ASSERT_NE(holder.data.Find("pos"), nullptr);
    EXPECT_EQ(*holder.data.Find("pos"), goal.ToString());
    EXPECT_NE(LastNoti(u).find(Libraries::T("unitMoveErrorExplored", Game::TerrainName(second))), std::string::npos)
        << LastNoti(u);
    // Once the fog is gone the walk goes on to the goal and ends there.
    P(1).fog.Clear(goal, 2);
    u.data->ap = u.data->apMax;
    moveTo->MoveToPos(&P(1), u, holder);
    EXPECT_EQ(u.Pos(), goal);
    EXPECT_FALSE(u.data->waiting.has_value());
}

TEST_F(FieldActionsTest, ABlockedWayIsTriedOnceWithFullPointsThenTheRepetitionEnds) {
    auto& u = Make("worker", {3, 6, 0});
    auto& blocker = Make("scout", {4, 6, 0});
    auto& holder = HolderOf(u, "examine");
    auto* examine = dynamic_cast<Classes::Actions::BaseRepeatAction*>(&Actions::PerformAction(holder));
    ASSERT_NE(examine, nullptr);
    Tools::KVector goal(4, 6, 0);
    S::Map().ResGenAdd(goal, "wood", 10);
    holder.data.Set("pos", goal.ToString());
    auto repeating = [&] {
        MapElements::ActionWaiting w(holder, u.data->action, u.Pos());
        w.endless = true;
        u.data->waiting = w;
    };
    repeating();
    std::string name = Libraries::T("examine");

    // Not full points: told, no mark.
    u.data->ap = 0;
    examine->MoveToPos(&P(1), u, holder);
    // The note names what stands in the way.
    EXPECT_EQ(LastNoti(u), Libraries::T("actionRepeatErrorPath", name) + " " + *u.Passable(goal));
    EXPECT_NE(LastNoti(u).find(blocker.data->name), std::string::npos) << LastNoti(u);
    EXPECT_FALSE(holder.data.Contains("posTried"));
    // Full points and still no step: the mark.
    u.data->ap = u.data->apMax;
    examine->MoveToPos(&P(1), u, holder);
    EXPECT_EQ(*holder.data.Find("posTried"), "yes");
    EXPECT_TRUE(u.data->waiting.has_value());
    // The next blocked turn ends it.
    examine->MoveToPos(&P(1), u, holder);
    EXPECT_EQ(LastNoti(u), Libraries::T("actionRepeatErrorMove", name));
    EXPECT_FALSE(u.data->waiting.has_value());

    // Free again, with just the points for the step: the goal is reached and examined in the same turn.
    blocker.Kill();
    game->CollectDead();
    repeating();
    u.data->ap = 1;
    examine->MoveToPos(&P(1), u, holder);
    EXPECT_EQ(u.Pos(), goal);
    EXPECT_FALSE(holder.data.Contains("pos"));
    EXPECT_FALSE(holder.data.Contains("posTried"));
    EXPECT_EQ(P(1).overlay.Get("res", goal), 1);
}

TEST_F(FieldActionsTest, ExamineMarksTheFieldShowsItAndGoesOnFromDepositToDeposit) {
    auto& u = Make("worker", {3, 6, 0});
    auto& holder = HolderOf(u, "examine");
    auto& examine = dynamic_cast<Classes::Actions::ActionExamine&>(Actions::PerformAction(holder));
    Tools::KVector here = u.Pos(), deposit(5, 6, 0), examined(2, 6, 0), bare(4, 6, 0);
    auto& lvl = S::Map().Level(0);
    for (int x = 0; x < lvl.Width(); ++x)
        for (int y = 0; y < lvl.Height(); ++y) lvl.resGenerate.At(x, y).reset();
    S::Map().ResGenAdd(deposit, "wood", 10);
    S::Map().ResGenAdd(examined, "wood", 10);
    P(1).overlay.Set("res", examined, 1);

    for (auto [field, accepted] :
         std::vector<std::pair<Tools::KVector, bool>>{{deposit, true}, {examined, false}, {bare, false}}) {
        SCOPED_TRACE(field.ToString());
        holder.data.Erase("pos");
        EXPECT_EQ(examine.AddGoal(u, holder, field), accepted);
        EXPECT_EQ(holder.data.Contains("pos"), accepted);
    }
    holder.data.Erase("pos");

    Perform(u, "examine", here);
    EXPECT_EQ(P(1).overlay.Get("res", here), 1);
    auto* window = UI().Open(Libraries::T("examine"));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(u.data->waiting.has_value());
    u.data->ap = u.data->apMax;
    ASSERT_TRUE(window->panel.Click(Libraries::T("examineRepeat")));
    EXPECT_TRUE(window->closed);
    ASSERT_TRUE(u.data->waiting.has_value());
    EXPECT_TRUE(u.data->waiting->endless);
    // The first repetition ran at once towards the only deposit left nearby, as far as the unit sees;
    // the next turn arrives.
    EXPECT_EQ(u.Pos(), Tools::KVector(4, 6, 0));
    u.data->ap = u.data->apMax;
    u.StartPlayerRound();
    EXPECT_EQ(u.Pos(), deposit);
    EXPECT_EQ(P(1).overlay.Get("res", deposit), 1);
}

// The window says what the examined field holds: its deposits, or that there are none, never a bare
// heading (a dictionary whose every roll missed is empty).
TEST_F(FieldActionsTest, TheExamineWindowSaysWhatTheFieldHoldsOrThatItHoldsNothing) {
    auto& u = Make("worker", {3, 6, 0});
    Tools::KVector here = u.Pos();
    auto& lvl = S::Map().Level(0);
    auto& terrain = lvl.Terrain(here.x, here.y, false);
    std::string nothing = "label:" + Libraries::T("examineNothing"), found = "header:" + Libraries::T("res");
    std::string possible = "header:" + Libraries::T("resInclude");
    struct Case {
        const char* name;
        std::optional<Maps::Deposits> deposits;
        bool holds;
    };
    Maps::Deposits wood;
    wood.Set("wood", 10);
    for (auto& c : {Case{"no dictionary", std::nullopt, false}, Case{"every roll missed", Maps::Deposits(), false},
                    Case{"wood", wood, true}}) {
        SCOPED_TRACE(c.name);
        lvl.resGenerate.At(here.x, here.y) = c.deposits;
        UI().windows.clear();
        u.data->ap = u.data->apMax;
        Perform(u, "examine", here);
        auto* window = UI().Open(Libraries::T("examine"));
        ASSERT_NE(window, nullptr);
        auto lines = window->panel.Texts();
        auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
        EXPECT_EQ(has(nothing), !c.holds);
        EXPECT_EQ(has(found), c.holds);
        if (c.holds) {
            auto at = std::find(lines.begin(), lines.end(), found);
            ASSERT_NE(at + 1, lines.end());
            EXPECT_EQ(at[1].rfind("image:" + Libraries::T("wood") + ": ", 0), 0u) << at[1];
        } else {
            EXPECT_EQ(has(possible), !terrain.res.empty()) << "the terrain's possible deposits, as its page has them";
        }
        window->Close();
    }
}

TEST_F(FieldActionsTest, TerraformAppliesTheOnlyMatchingOptionOffersSeveralAndRefusesNone) {
    using Classes::Actions::ActionTerraform;
    auto& u = Make("worker", {3, 6, 0});
    auto& action = dynamic_cast<ActionTerraform&>(Actions::PerformAction(HolderOf(u, "terraform")));
    Tools::KVector forest(3, 0, 0), grass(2, 0, 0), water(8, 3, 0);
    ASSERT_EQ(S::Map().Level(0).Terrain(3, 0, false).id, "forest");
    auto& waterTerrain = S::Map().Level(0).Terrain(8, 3, false);

    auto h = action.Create("grass:forest;forest:remove;grass:mountain");
    EXPECT_EQ(*h.data.Find("0"), "grass:forest");
    EXPECT_EQ(*h.data.Find("2"), "grass:mountain");
    ASSERT_EQ(h.req.reqs.back(), (std::array<std::string, 2>{"terrain", "grass;forest;grass"}));

    // One option for forest: removed at once, no window.
    action.Perform(ActionEvent::Direct, &P(1), &u, forest, h);
    EXPECT_TRUE(UI().windows.empty());
    EXPECT_NE(S::Map().Level(0).Terrain(3, 0, false).id, "forest");

    // Two for grass: a window with both, a button applies its option and closes.
    action.Perform(ActionEvent::Direct, &P(1), &u, grass, h);
    std::string grassName = Libraries::T("grass");
    auto* window = UI().Open("Terraform " + grassName);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->panel.Find("button", "Convert " + grassName + " to " + Libraries::T("forest")), nullptr);
    ASSERT_TRUE(window->panel.Click("Convert " + grassName + " to " + Libraries::T("mountain")));
    EXPECT_TRUE(window->closed);
    EXPECT_EQ(S::Map().Level(0).Terrain(2, 0, false).id, "mountain");

    // None for water.
    action.Perform(ActionEvent::Direct, &P(1), &u, water, h);
    EXPECT_EQ(UI().messages.back(), "error:No terraform possible for " + waterTerrain.Name());
    EXPECT_EQ(&S::Map().Level(0).Terrain(8, 3, false), &waterTerrain);
    EXPECT_EQ(ActionTerraform::CreateTitle("forest", "remove"), "Remove terrain " + Libraries::T("forest"));
}

TEST_F(FieldActionsTest, ClaimVisionAndImprovementChangeTheField) {
    auto& u = Make("worker", {3, 6, 0});
    Tools::KVector pos(3, 6, 0);
    // A claim never lowers what buildings hold already.
    P(1).overlay.Set("frontier", {2, 6, 0}, 3);
    Perform(u, "claim", pos);
    Perform(u, "claim", {2, 6, 0});
    EXPECT_EQ(P(1).overlay.Get("frontier", pos), 1);
    EXPECT_EQ(P(1).overlay.Get("frontier", {2, 6, 0}), 3);

    // Vision: twice the type's range (a scout sees 3) clears the fog within 6 fields.
    auto& scout = Make("scout", {12, 6, 0});
    int radius = scout.CalcVisibleRange(scout.Pos(), 2);
    EXPECT_EQ(radius, 6);
    int before = Visible(1);
    Perform(scout, "vision", scout.Pos());
    EXPECT_GT(Visible(1), before);
    for (auto& f : UI::CircleGenerator::Gen(scout.Pos(), radius)) EXPECT_TRUE(P(1).fog.Visible(f)) << f.ToString();

    // An improvement laid when a construction ends, and the flag kill takes the element away.
    auto holder = Actions::ActionRunner::Get().Create("improvement", "way:kill");
    EXPECT_EQ(holder.trigger, ActionEvent::FinishConstruct);
    u.data->action.Add(holder);
    u.data->ap = 10;
    auto mess = Actions::Performs(u.data->action, ActionEvent::FinishConstruct, &P(1), &u, &pos);
    ASSERT_TRUE(mess.has_value());
    auto* way = Libraries::Improvements::ImprovementLib().At(pos);
    ASSERT_NE(way, nullptr);
    EXPECT_EQ(way->id, "way");
    EXPECT_TRUE(u.IsDead());

    // The built-in trail works lay their trail when done and leave the field.
    int townId = S::Towns().Create("Harbour", 1, {12, 6, 0}, true);
    Tools::KVector site(12, 4, 0);
    auto& works = S::Building().Create(townId, "roadTrail", site);
    works.FinishConstruct();
    auto* trail = Libraries::Improvements::ImprovementLib().At(site);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->id, "trail");
    EXPECT_TRUE(works.IsDead());
}

TEST_F(FieldActionsTest, AChestGivesOneRewardThatCanApplyWoodWithATownAndGoes) {
    Tools::KVector pos(3, 6, 0);
    auto chest = [&]() -> MapElements::MapElementInfo& { return S::Building().Create(0, "chest", pos); };
    auto& u = Make("worker", pos);
    auto open = [&](MapElements::MapElementInfo& c) {
        auto h = Actions::ActionRunner::Get().Create("chestopen", "");
        h.cost = 0;
        Tools::KVector at = c.Pos();
        c.data->action.Add(h);
        Actions::Perform(c.data->action, c.data->action.actions.back(), ActionEvent::Direct, &P(1), &c, &at);
    };

    // No town, no fog, no research: nothing can apply and the chest stays.
    P(1).fog.noFog = true;
    P(1).SetFeature("research", "false");
    auto& c1 = chest();
    open(c1);
    EXPECT_EQ(LastPlayerNoti(), Libraries::T("chestGenNo"));
    EXPECT_FALSE(c1.IsDead());

    // Only fog: cleared within 5 to 14 fields, no wood.
    P(1).fog.noFog = false;
    int before = Visible(1);
    open(c1);
    EXPECT_TRUE(c1.IsDead());
    EXPECT_EQ(LastPlayerNoti(), Libraries::T("chestGenField"));
    EXPECT_GT(Visible(1), before);
    for (auto& f : UI::CircleGenerator::Gen(pos, 5)) EXPECT_TRUE(P(1).fog.Visible(f)) << f.ToString();
    game->CollectDead();

    // With a town every chest also gives 2 to 4 wood.
    int townId = S::Towns().Create("Harbour", 1, {12, 6, 0}, true);
    auto& town = S::Town(townId);
    u.data->townId = townId;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        int wood = town.GetRes("wood");
        auto& c = chest();
        open(c);
        EXPECT_TRUE(c.IsDead());
        // The wood comes last, the drawn reward just before it.
        auto& infos = P(1).info.infos;
        ASSERT_GE(infos.size(), 2u);
        int told = 0;
        for (int n = 2; n <= 4; ++n)
            if (infos[0]->title == Libraries::T("chestGenWood", n)) told = n;
        EXPECT_GT(told, 0) << infos[0]->title;
        EXPECT_GE(town.GetRes("wood") - wood, told);
        EXPECT_NE(infos[1]->title, Libraries::T("chestGenNo"));
        game->CollectDead();
    }
}

TEST_F(FieldActionsTest, MoveAreaOffersTheFreeVisibleFieldsItsPointsReach) {
    // The jump of every first unit a nation gets: a half-width of ap / 5 fields around it.
    std::set<std::string> firstUnits;
    for (auto* n : Game::Lib::Nations().Values())
        if (!n->Hidden && !n->elements.empty()) firstUnits.insert(n->elements.front());
    ASSERT_FALSE(firstUnits.empty());
    Tools::KVector at(3, 6, 0);
    for (auto& type : firstUnits) {
        SCOPED_TRACE(type);
        for (auto* other : S::Unit().GetAll())
            if (other->Pos() == at || std::abs(other->Pos().x - at.x) + std::abs(other->Pos().y - at.y) <= 2)
                other->Kill();
        auto& u = Make(type, at);
        ASSERT_NE(u.data->action.Get("moveArea"), nullptr);
        P(1).fog.Clear(at, 2);
        auto marked = [&] {
            std::set<std::string> out;
            for (auto& [pos, tile] : UI().tiles)
                if (tile == 0) out.insert(pos.ToString());
            return out;
        };
        auto start = [&](int ap) {
            Actions::ActionUI::SetActiveAction(nullptr, false);
            UI().tiles.clear();
            u.data->ap = ap;
            Actions::ActionPanel::Press(u, u.data->action.IndexOf(u.data->action.Get("moveArea")), &P(1));
        };
        start(4);
        EXPECT_EQ(marked(), std::set<std::string>{at.ToString()});

        // Of the ring around it: a field with a unit and a field in the fog are left out.
        std::vector<Tools::KVector> ring;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                Tools::KVector f = at.Diff(dx, dy, 0);
                if (f != at && f.Valid() && Game::MoveCost(f, u.DataUnit().movement) > 0 && S::Unit().Free(f))
                    ring.push_back(f);
            }
        ASSERT_GE(ring.size(), 3u);
        auto& blocker = Make("worker", ring[0], 2);
        auto& fog = P(1).fog.visible.at(static_cast<size_t>(at.level));
        fog.cells[static_cast<size_t>(ring[1].x) * fog.h + ring[1].y] = '0';
        start(9);
        std::set<std::string> want{at.ToString()};
        for (size_t i = 2; i < ring.size(); ++i) want.insert(ring[i].ToString());
        EXPECT_EQ(marked(), want);

        // Two clicks on a marked field jump there.
        Tools::KVector to = ring.back();
        ASSERT_TRUE(Actions::ActionUI::Click(to));
        ASSERT_TRUE(Actions::ActionUI::Click(to));
        EXPECT_EQ(u.Pos(), to);
        blocker.Kill();
        u.Kill();
    }
}

TEST_F(FieldActionsTest, ExamineStartedWithExactlyItsCostPaysOnceAndRepeatsNextTurn) {
    auto& u = Make("worker", {3, 6, 0});
    auto& lvl = S::Map().Level(0);
    for (int x = 0; x < lvl.Width(); ++x)
        for (int y = 0; y < lvl.Height(); ++y) lvl.resGenerate.At(x, y).reset();
    Tools::KVector deposit(5, 6, 0);
    S::Map().ResGenAdd(deposit, "wood", 10);
    int cost = Classes::Actions::ActionLib()["examine"].cost;
    ASSERT_GT(cost, 0);

    // The button takes the points of the examination here, and the window starts the repetition.
    u.data->ap = cost;
    Actions::ActionPanel::Press(u, u.data->action.IndexOf(&HolderOf(u, "examine")), &P(1));
    EXPECT_EQ(u.data->ap, 0);
    auto* window = UI().Open(Libraries::T("examine"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->panel.Click(Libraries::T("examineRepeat")));
    // Its first round cannot be paid now: nothing more is charged, the unit stays, the repetition waits.
    EXPECT_EQ(u.data->ap, 0);
    EXPECT_EQ(u.Pos(), Tools::KVector(3, 6, 0));
    ASSERT_TRUE(u.data->waiting.has_value());
    EXPECT_EQ(LastNoti(u).rfind("Performs " + Classes::Actions::ActionLib()["examine"].Name() + ". ", 0), 0u)
        << LastNoti(u);

    // The next turn pays once and walks on towards the deposit.
    u.data->ap = u.data->apMax;
    u.StartPlayerRound();
    EXPECT_NE(u.Pos(), Tools::KVector(3, 6, 0));
    EXPECT_LE(u.data->ap, u.data->apMax - cost);
}
