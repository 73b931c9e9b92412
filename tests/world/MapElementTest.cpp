/*
 * Tests what buildings and units share: calculated costs and build time, construction paid from
 * the town's store, waiting actions, notifications and death during a round. Most tests begin from
 * the started two-human game, change element data directly and then drive one turn or round step.
 * Actions go to the fake runner, whose log and per-id functions show what was performed. Its
 * default cost of 5 matters wherever a test does not set the holder's cost itself.
 */
#include "FakeRunner.h"
#include "WorldFixture.h"
#include "library/LibTestSupport.h"
#include "world/BuildingMgmt.h"
#include "world/C.h"
#include "world/GameRoundMgmt.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

using namespace worldtest;
using Game::S;
using MapElements::Cost;

namespace {

class MapElementTest : public WorldTest {
  protected:
    FakeRunner runner;
    void SetUp() override {
        WorldTest::SetUp();
        Start();
    }
    // Player 1's free unit from the game start. Repeated calls return the same unit while it
    // lives, so changes made in one loop pass carry over to the next.
    Units::UnitInfo& Light() { return *S::Unit().GetByPlayer(1).at(0); }
    Towns::Town& NewTown(int player, Tools::KVector pos) { return S::Town(S::Towns().Create("T", player, pos, false)); }
    Cost C(std::initializer_list<std::pair<std::string, int>> l) {
        Cost c;
        for (auto& [k, v] : l) c.Set(k, v);
        return c;
    }
};

}  // namespace

// A resource without a BuildRes modifier is left out of the average instead of counting as 100%.
// Ten "half" and five "plainRes" therefore give 50% of 6 = 3, not the 4 that weighting all fifteen
// would give. With no modifier at all, the type's own 6 stays. Hit points add up as amount times
// hp, and ties round to the even number. An unknown resource throws.
TEST_F(MapElementTest, BuildTimeIsTheAmountWeightedAverageOfTheResourcesThatHaveOne) {
    auto& res = Game::Lib::Res();
    res.GetOrCreate("half").modi.Set(Game::C::BuildRes, "50%");
    res.GetOrCreate("plainRes");
    auto& halfHp = res.GetOrCreate("halfHp");
    halfHp.hp = 0.5f;
    Libraries::Buildings::DataBuilding type;
    type.buildTime = 6;
    type.hp = 0;
    struct Case {
        Cost cost;
        int buildTime, hp;
    };
    for (auto& c : std::vector<Case>{{C({{"half", 10}, {"plainRes", 5}}), 3, 0},
                                     {C({{"plainRes", 5}}), 6, 0},
                                     {C({{"halfHp", 5}}), 6, 2},
                                     {C({{"halfHp", 7}}), 6, 4}}) {
        auto calc = MapElements::CalculatedData::Calc(type, c.cost);
        EXPECT_EQ(calc.buildTime, c.buildTime);
        EXPECT_EQ(calc.hp, c.hp);  // 2.5 -> 2, 3.5 -> 4
    }
    EXPECT_THROW(MapElements::CalculatedData::Calc(type, C({{"unobtainium", 1}})), Tools::MissingMemberError);
}

// Create takes what the store holds at once: of 5 wood, 3 are paid and 2 stay open in
// construction, while constructionOrg keeps the full 5.
TEST_F(MapElementTest, ConstructionPaysWhatTheTownHasAndWaitsForTheRest) {
    auto& t = NewTown(1, {3, 3, 0});
    t.res.Set("wood", 3);
    Cost cost = C({{"wood", 5}});
    auto& b = S::Building().Create(t.id, "house", {3, 4, 0}, &cost);
    cost.Set("wood", 99);  // the caller's cost is copied
    EXPECT_EQ(t.GetRes("wood"), 0);
    EXPECT_EQ(*b.data->construction->Find("wood"), 2);
    EXPECT_EQ(*b.data->constructionOrg.Find("wood"), 5);
    EXPECT_EQ(b.data->info.infos.front()->title, "Need 2 more wood for construction of House.");
    // Build time 2: counts down while nothing is paid, then waits for the wood.
    for (int r = 0; r < 3; ++r) EXPECT_FALSE(b.NextRound());
    // Three rounds against a build time of 2 show that the counter stops at 0 and does not go
    // negative. Time running out does not finish the house while wood is still owed.
    EXPECT_EQ(*b.data->construction->Find(Game::C::BuildRes), 0);
    EXPECT_TRUE(b.IsUnderConstruction());
    t.res.Set("wood", 2);
    // The time is already used up, so the one round that pays the last 2 wood also completes the
    // building.
    b.NextRound();
    EXPECT_FALSE(b.IsUnderConstruction());
    EXPECT_FLOAT_EQ(MapElements::Construction::GetConstructionProcent(*b.data), 1);
}

TEST_F(MapElementTest, BuildTimeZeroProgressAndUpgradeCost) {
    MapElements::BuildingUnitData d;
    MapElements::Construction::Init(d, C({{"wood", 1}}), 0);
    EXPECT_FLOAT_EQ(MapElements::Construction::GetConstructionProcent(d), 0);
    // Progress follows the remaining build time, not the resources: it reads 1 here although
    // nothing has paid the wood. An initial build time of 0 must still give a usable number.
    d.construction->Set(Game::C::BuildRes, 0);
    EXPECT_FLOAT_EQ(MapElements::Construction::GetConstructionProcent(d), 1);

    struct Case {
        Cost next, left;
    };
    // The old cost of 4 wood is credited against the new one: 10 - 4 leaves 6, and iron stays at
    // 2. When the new cost is lower, 3 against 4, the entry disappears and no negative amount
    // remains.
    for (auto& c : std::vector<Case>{{C({{"wood", 10}, {"iron", 2}}), C({{"wood", 6}, {"iron", 2}})},
                                     {C({{"wood", 3}}), C({})}}) {
        MapElements::BuildingUnitData u;
        MapElements::Construction::Init(u, c.next, 1);
        MapElements::MapElementInfo::CalcUpgradeCost(u, c.next, C({{"wood", 4}}));
        // Init also stores the build time in the same map, so it is removed to compare resources
        // alone.
        u.construction->Erase(Game::C::BuildRes);
        EXPECT_EQ(*u.construction, c.left);
    }
}

TEST_F(MapElementTest, WaitingCollectsActionPointsAndPerformsOnceTheyAreEnough) {
    struct Case {
        int cost;
        std::vector<int> apAfterTurns;
    };
    for (auto& c : std::vector<Case>{{8, {5}}, {12, {0, 4}}}) {
        auto& u = Light();
        u.data->apMax = 5;
        u.data->ap = 3;
        auto& h = Actions::Add(u.data->action, "sleep", "");
        h.cost = c.cost;
        MapElements::ActionWaiting w(h, u.data->action, u.Pos());
        w.sett = "deep";
        // Parking moves all the unit's current points into the waiting entry, here 3, and leaves
        // it with none to spend.
        u.SetWaitingAction(w);
        EXPECT_EQ(u.data->ap, 0);
        EXPECT_EQ(u.data->waiting->ap, 3);
        runner.performed.clear();
        for (size_t turn = 0; turn < c.apAfterTurns.size(); ++turn) {
            // The test refills the points by hand before each turn start, so every turn brings 5
            // to add to those parked.
            u.data->ap = u.data->apMax;
            u.StartPlayerRound();
            EXPECT_EQ(u.data->ap, c.apAfterTurns[turn]) << c.cost << " turn " << turn;
        }
        EXPECT_FALSE(u.data->waiting.has_value());
        // The runner logs refused calls as well, so a single entry proves that it was not called
        // on a turn with too few points. "deep" reached it through the holder's "waiting" data,
        // which must be gone again afterwards.
        EXPECT_EQ(runner.performed, std::vector<std::string>{"sleep:0:deep"});
        EXPECT_FALSE(u.data->action.actions.back().data.Contains("waiting"));
        // The next case uses the same unit, so its holders are cleared to leave nothing behind
        // from this one.
        u.data->action.actions.clear();
    }
}

TEST_F(MapElementTest, AWaitingActionWhoseHolderWasUsedUpGivesItsPointsBack) {
    auto& u = Light();
    u.data->apMax = 8;
    u.data->action.actions.clear();  // only the two holders below
    auto& first = Actions::Add(u.data->action, "limited", "");
    Actions::Add(u.data->action, "sleep", "");
    MapElements::ActionWaiting w(u.data->action.actions[1], u.data->action, u.Pos());
    u.data->ap = 4;
    u.SetWaitingAction(w);
    // The first holder is used up and removed: the index now names nothing; the id still finds "sleep".
    u.data->action.actions.erase(u.data->action.actions.begin());
    (void)first;
    EXPECT_EQ(u.data->waiting->Holder(u.data->action)->id, "sleep");
    // With the list empty, neither index nor id finds a holder, so the next turn start drops the
    // waiting entry and refunds its points.
    u.data->action.actions.clear();
    u.data->ap = 6;
    u.StartPlayerRound();
    EXPECT_EQ(u.data->ap, 8);  // 6 + the 4 parked, at most apMax
    EXPECT_FALSE(u.data->waiting.has_value());
}

TEST_F(MapElementTest, HitPointsStatusAndNotifications) {
    auto& u = Light();
    u.data->hpMax = 5;
    u.data->hp = 4;
    u.AddHp(10);
    EXPECT_EQ(u.data->hp, 5);
    u.data->ap = 2;
    u.data->apMax = 5;
    u.data->info.infos.clear();
    std::string name = u.Name();
    // Hit points are left out of the status while they are full; at 3 of 5 they appear below. Mode
    // 2 gives the owner in place of the values.
    EXPECT_EQ(u.Status(1), name + " AP:2/5  ");
    EXPECT_EQ(u.Status(2), name + " belongs to Ada");
    u.data->hp = 3;
    u.AddNoti("hello");
    EXPECT_EQ(u.Status(1), name + " HP:3/5, AP:2/5  hello");
    // A notification without an action gets the camera move to the element, level first.
    auto& i = *u.data->info.infos.front();
    ASSERT_TRUE(i.action.has_value());
    EXPECT_EQ(i.action->id, "cameraMove");
    EXPECT_EQ(*i.action->data.Find("sett"), u.Pos().ToString());
    // A unit without a town: its list and its owner's.
    EXPECT_EQ(P(1).info.infos.front().get(), &i);
    // Of the previous round: no last info.
    i.round = -1;
    EXPECT_FALSE(u.data->info.LastInfo().has_value());

    auto& t = NewTown(1, {2, 2, 0});
    auto& b = S::Building().Create(t.id, "house", {2, 3, 0});
    b.AddNoti("built");
    // Building, town and owner hold the same info object, not copies, so marking it read through
    // one list marks it in the others.
    auto shared = b.data->info.infos.front();
    EXPECT_EQ(t.info.infos.front(), shared);
    EXPECT_EQ(P(1).info.infos.front(), shared);
    shared->read = true;
    EXPECT_TRUE(P(1).info.infos.front()->read);

    // 3 - 3 brings the unit to exactly 0, which counts as dead. It leaves the owner's units at
    // once, yet its data is still read below for the name.
    u.AddHp(-3);
    EXPECT_TRUE(u.IsDead());
    EXPECT_EQ(P(1).info.infos.front()->title, u.data->name + " was destroyed.");
    EXPECT_EQ(S::Unit().GetByPlayer(1).size(), 0u);
}

TEST_F(MapElementTest, NotificationListsKeepTheirFiftyNewest) {
    Game::BaseInfoMgmt list;
    for (int i = 0; i < 57; ++i) list.Add(Game::MakeInfo(std::to_string(i), "logo"));
    list.NextRound();
    ASSERT_EQ(list.infos.size(), 50u);
    // New entries go in at the front and the oldest drop off the back: of 0 to 56, the titles 56
    // down to 7 remain.
    EXPECT_EQ(list.infos.front()->title, "56");
    EXPECT_EQ(list.infos.back()->title, "7");
    Game::Info noted;
    noted.CameraMove({4, 7, 1});
    EXPECT_EQ(*noted.action->data.Find("sett"), "1;4;7");
}

// The halls stand side by side at x = 2 to 7. The first kills the second, the third the fourth and
// the fifth the sixth, so three actions run and three halls survive. These counts depend on the
// walk following the order of creation.
TEST_F(MapElementTest, ElementsKilledDuringTheRoundUpdateAreSkippedAndFreedAfterwards) {
    auto& t = NewTown(1, {2, 2, 0});
    std::vector<Buildings::BuildingInfo*> houses;
    for (int x = 0; x < 6; ++x) houses.push_back(&S::Building().Create(t.id, "hallLight", {x + 2, 8, 0}));
    // Each round action of a hall kills the next hall; the walk must skip the dead ones.
    for (auto* h : houses) {
        auto& holder = Actions::Add(h->data->action, "raze", "");
        holder.trigger = Actions::ActionEvent::NextRound;
        // Cost 0 keeps the runner's AP check from refusing the call before the function is
        // reached.
        holder.cost = 0;
    }
    int ran = 0;
    runner.actions["raze"] = [&](Actions::ActionHolder&, MapElements::MapElementInfo* info) {
        ++ran;
        Tools::KVector next = info->Pos().DiffX(1);
        if (auto* b = S::Building(next)) b->Kill();
        return std::string();
    };
    testlib::Run(S::Round().NextRound());
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(S::Building().GetByTown(t.id).size(), 3u);
    // The saved list and the manager's own count must agree once the round is over, so the dead
    // halls have to leave both.
    EXPECT_EQ(game->data->buildings.size(), S::Building().Count());
}
