/*
 * Tests towns in a started game: their stores, needs, population, productivity and names, and the
 * lookup of the town a field belongs to. The tests found towns through S::Towns, set stock, level
 * or library records by hand, run a step of the rules such as UsageTown or InhabitantGrow, and
 * compare the numbers that result. Library records are changed in place, so the change has to come
 * before the step that reads it. The lookup test holds the kept indexes against a plain walk over
 * the towns, and the last test needs no game, just the JSON form of the round statistic.
 */
#include "world/Town.h"
#include "WorldFixture.h"
#include "library/LibTestSupport.h"
#include "world/BuildingMgmt.h"
#include "world/C.h"
#include "world/UnitMgmt.h"

using namespace worldtest;
using Game::S;
using Towns::ResType;

namespace {

class TownTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        Start();
    }
    // Founds without a hall (the false), so housing and workers are counted from no building, and
    // player 2, who has no element with a town hall, can own a town too.
    Towns::Town& NewTown(int player, Tools::KVector pos, const std::string& name = "Testburg") {
        return S::Town(S::Towns().Create(name, player, pos, false));
    }
};

}  // namespace

// The nature town of the started game has id 0, so the first town a test founds gets 1.
TEST_F(TownTest, IdsCountFromZeroAndAMissingIdIsAnError) {
    EXPECT_EQ(S::Towns().Get(0).playerId, 0);  // the nature town
    EXPECT_EQ(NewTown(1, {3, 3, 0}).id, 1);
    EXPECT_EQ(NewTown(1, {5, 3, 0}).id, 2);
    EXPECT_THROW(S::Towns().Get(7), Tools::MissingMemberError);
    auto& t = S::Town(1);
    EXPECT_EQ(t.res.Keys(), (std::vector<std::string>{"worker", "inhabitant"}));
    EXPECT_EQ(t.Produce(), 125);
    EXPECT_FALSE(Game::Lib::Coats()[t.coat].category.empty());
}

TEST_F(TownTest, CombinedResourcesSpreadOverTheirKnownMembers) {
    auto& t = NewTown(1, {3, 3, 0});
    t.res.Set("wood", 10);
    t.res.Set("stone", 5);
    // An amount of 0 still makes iron known to the town, which is why it gets a share of the gift
    // below.
    t.res.Set("iron", 0);
    EXPECT_TRUE(t.KnowRes("material"));
    EXPECT_EQ(t.GetRes("material"), 15);
    // Of the 6 asked, wood gives 4 and stone 2; iron has nothing to give and stays at 0 instead of
    // going negative.
    t.AddRes("material", -6, ResType::Construction);
    EXPECT_EQ(t.GetRes("wood"), 6);
    EXPECT_EQ(t.GetRes("stone"), 3);
    EXPECT_EQ(t.GetRes("iron"), 0);
    // The 9 go out as 3 to each known member, also to the empty iron.
    t.AddRes("material", 9, ResType::Gift);
    EXPECT_EQ(t.GetRes("wood"), 9);
    EXPECT_EQ(t.GetRes("stone"), 6);
    EXPECT_EQ(t.GetRes("iron"), 3);
    // Nothing known: logged, nothing changes.
    qe::Log::ClearEntries();
    t.AddRes("food", 4, ResType::Gift);
    EXPECT_TRUE(testlib::Contains(testlib::Errors(), "Can not add combined res food with amount 4"));
}

TEST_F(TownTest, OnlyProducedGainsEarnPointsAndAFailedChargeChangesNothing) {
    auto& t = NewTown(1, {3, 3, 0});
    Game::Lib::Res()["wheat"].price = 0.25f;
    t.AddRes("wheat", 10, ResType::Produce);
    EXPECT_EQ(P(1).points, 2);  // 2.5 rounds to the even 2
    // A missing entry is turned into -1, so the check fails with a number instead of reading
    // through a null pointer.
    EXPECT_DOUBLE_EQ(t.resStatistic.GetLast().Find("wheat") ? *t.resStatistic.GetLast().Find("wheat") : -1, 10);
    // The gift raises the store to 20, but neither the points nor the amount in the statistic.
    t.AddRes("wheat", 10, ResType::Gift);
    EXPECT_EQ(P(1).points, 2);
    EXPECT_DOUBLE_EQ(*t.resStatistic.GetLast().Find("wheat"), 10);
    // More than the store holds: refused, the store keeps its 20.
    EXPECT_THROW(t.AddRes("wheat", -25, ResType::Consum), Tools::InvalidDataError);
    EXPECT_FALSE(t.TryAddRes("wheat", -25, ResType::Consum));
    EXPECT_EQ(t.GetRes("wheat"), 20);
    // Taking exactly what is there is allowed and leaves 0.
    EXPECT_TRUE(t.TryAddRes("wheat", -20, ResType::Consum));
    EXPECT_EQ(t.GetRes("wheat"), 0);
}

TEST_F(TownTest, NeedsAreConsumedRoundedHalfToEvenAndShortagesAreTold) {
    auto& usages = Game::Lib::Usages();
    usages.Data.clear();
    // 7 inhabitants at -0.5 need 3.5 wheat, which rounds to the even 4. A stock of 10 falls to 6;
    // a stock of 3 cannot cover 4, so it is emptied, usages counts one unmet need and usageMess is
    // set.
    usages.GetOrCreate("wheat").rate = -0.5f;
    struct Case {
        int stock;
        int after;
        bool shortage;
    };
    for (auto& c : std::vector<Case>{{10, 6, false}, {3, 0, true}}) {
        // The stock is part of the position, which puts the two towns on different fields, x 13
        // and x 6.
        auto& t = NewTown(1, {3 + c.stock, 3, 0});
        t.res.Set(Game::C::Inhabitant, 7);
        t.res.Set("wheat", c.stock);
        t.usages = 0;
        t.UsageTown();
        EXPECT_EQ(t.GetRes("wheat"), c.after) << c.stock;
        EXPECT_EQ(t.usages, c.shortage ? 1 : 0) << c.stock;
        EXPECT_EQ(t.usageMess.has_value(), c.shortage);
    }
    // While the level is at least the unmet needs, productivity rises by a point, up to 150%.
    auto& t = NewTown(1, {1, 9, 0});
    // Starting one below the cap shows both the last step up and that the next one adds nothing.
    t.SetProduce(149);
    t.UsageTown();
    EXPECT_EQ(t.Produce(), 150);
    t.UsageTown();
    EXPECT_EQ(t.Produce(), 150);
}

TEST_F(TownTest, InhabitantsGrowUpToTheHousingAndNeverBelowZero) {
    auto& t = NewTown(1, {3, 3, 0});
    Game::Lib::Usages().Data.clear();
    S::Building().Create(t.id, "house", {3, 4, 0}).FinishConstruct();
    S::Building().Create(t.id, "hallLight", {4, 4, 0});
    // housing 6 + 4 = 10
    struct Case {
        int inh, level, after;
    };
    // At level 1, 8 inhabitants grow by one and 10 fill the housing exactly. 12 are two too many
    // and lose as many as the level: 1 leaves 11, while 30 would give -18 and is held at 0.
    for (auto& c : std::vector<Case>{{8, 1, 9}, {10, 1, 10}, {12, 1, 11}, {12, 30, 0}}) {
        t.res.Set(Game::C::Inhabitant, c.inh);
        t.level = c.level;
        t.usages = 0;
        t.InhabitantGrow();
        EXPECT_EQ(t.GetRes(Game::C::Inhabitant), c.after) << c.inh << " " << c.level;
    }
    // The last case left the level at 30, so it is put back before the names are read.
    t.level = 1;
    // Level names: from 1 up, anything outside is told.
    EXPECT_EQ(t.GetTownLevelName(), "Camp");
    t.level = 0;
    EXPECT_EQ(t.GetTownLevelName(), "Missing town level name (0)");
    t.level = 9;
    EXPECT_EQ(t.GetTownLevelName(), "Missing town level name (9)");
}

TEST_F(TownTest, MissingWorkersLowerTheProductivity) {
    auto& t = NewTown(1, {3, 3, 0});
    auto& farm = S::Building().Create(t.id, "farm", {3, 4, 0});
    auto& mine = S::Building().Create(t.id, "mine", {3, 5, 0});
    auto& lumber = S::Building().Create(t.id, "lumberjack", {3, 6, 0});
    for (auto* b : {&farm, &mine, &lumber}) b->FinishConstruct();
    // The three sites want 8 workers together and bring no housing.
    EXPECT_EQ(t.MaxInhabitantsAndWorker(), (std::pair<int, int>{0, 8}));
    t.res.Set(Game::C::Inhabitant, 4);
    t.level = 1;
    t.InhabitantGrow();
    // 4 of 8 workers: 50%; over-population takes the level but keeps the share of 4.
    EXPECT_EQ(t.Produce(), 50);
    // One inhabitant is an eighth of the workers wanted, yet the productivity read is 25, so the
    // plain share of 12.5 does not hold for this step.
    t.res.Set(Game::C::Inhabitant, 1);
    t.InhabitantGrow();
    EXPECT_EQ(t.Produce(), 25);
}

TEST_F(TownTest, NearestTownAndPlayerTotals) {
    auto& a = NewTown(1, {2, 2, 0});
    auto& b = NewTown(1, {12, 10, 0});
    S::Building().Create(b.id, "house", {10, 10, 0});
    auto& p = P(1);
    // Next to a building of the player's town.
    EXPECT_EQ(S::Towns().NearestTown(p, {11, 10, 0}, true), &b);
    EXPECT_EQ(S::Towns().NearestTown(p, {5, 5, 0}, true), nullptr);
    // (5, 5) is 6 steps from a and 12 from b. With true there was no answer, as that asks for a
    // building right beside the field.
    EXPECT_EQ(S::Towns().NearestTown(p, {5, 5, 0}, false), &a);
    EXPECT_EQ(S::Towns().NearestTown(P(2), {5, 5, 0}, false), nullptr);

    a.res.Set("stone", 4);
    b.res.Set("stone", 20);
    // a can give just its 4, so b pays the other 6 and keeps 14.
    p.AddResTotal("stone", -10, 0);
    EXPECT_EQ(a.GetRes("stone"), 0);
    EXPECT_EQ(b.GetRes("stone"), 14);
    b.res.Set("stone", 3);
    a.res.Set("stone", 4);
    qe::Log::ClearEntries();
    // The two stores hold 7 of the 10: both are emptied and the 3 left over are warned about, not
    // thrown as in a charge to a single town.
    p.AddResTotal("stone", -10, 0);
    EXPECT_EQ(p.GetResTotal("stone"), 0);
    EXPECT_TRUE(testlib::Contains(testlib::Warnings(), "Can not add all res -3 stone"));
}

TEST_F(TownTest, ATypedNameStaysPlainText) {
    auto& t = NewTown(1, {2, 2, 0});
    // The # is dropped and ;; becomes one semicolon and a space; the @ signs and the leading space
    // stay.
    t.Rename("# @IL@no@Evil;;town");
    EXPECT_EQ(t.name, " @IL@no@Evil; town");
    EXPECT_EQ(t.name.find(";;"), std::string::npos);
}

TEST_F(TownTest, ATownIsOnlyAddedWhenItIsComplete) {
    size_t before = S::Towns().towns.size();
    // Player 2 has no element with a town hall yet.
    EXPECT_THROW(S::Towns().Create("Nowhere", 2, {4, 4, 0}, true), Tools::InvalidDataError);
    EXPECT_EQ(S::Towns().towns.size(), before);
    // Ids run from 0 without gaps, so the counter holds the id last given, one less than the
    // number of towns. A failed founding that used up an id would show here.
    EXPECT_EQ(S::Towns().createTownCounter, static_cast<int>(before) - 1);
}

// The town of a field comes from indexes kept as buildings and towns come and go; it answers as the
// walk over every town does, ties to the first town, also after the towns are loaded again.
TEST_F(TownTest, TheTownOfAFieldAnswersAsTheWalkOverEveryTown) {
    std::vector<Towns::Town*> made;
    const Tools::KVector at[] = {{3, 3, 0}, {6, 4, 0}, {4, 7, 0}, {9, 9, 0}};
    // The players alternate: T0 and T2 belong to player 1, T1 and T3 to player 2.
    for (int i = 0; i < 4; ++i) made.push_back(&NewTown(1 + i % 2, at[i], "T" + std::to_string(i)));
    // Far towns without buildings, two of them as near to (30, 20) as each other.
    for (Tools::KVector far :
         {Tools::KVector(20, 20, 0), Tools::KVector(40, 20, 0), Tools::KVector(60, 44, 1), Tools::KVector(33, 40, 0)})
        NewTown(1, far, "far");
    std::vector<Buildings::BuildingInfo*> built;
    for (int i = 0; i < 4; ++i)
        for (auto d : {Tools::KVector(1, 0, 0), Tools::KVector(0, 1, 0)})
            if (auto f = at[i].Diff(d.x, d.y, 0); S::Building().Free(f)) {
                auto& b = S::Building().Create(made[i]->id, "house", f);
                b.FinishConstruct();
                built.push_back(&b);
            }
    // Works out the answers the slow way and compares. It asks S afresh on each call, so it also
    // works after the load. An ASSERT that fails ends this lambda, not the test.
    auto check = [&](const char* when) {
        auto& towns = S::Towns();
        int w = S::Map().width, h = S::Map().height, covered = 0;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                Tools::KVector f(x, y, 0);
                Towns::Town* best = nullptr;
                Towns::Town* bestOf2 = nullptr;
                int bestVal = 0, bestOf2Val = 0;
                for (auto& t : towns.towns) {
                    int v = t->overlay.Get("boundary", f);
                    // Starting from 0 with a strict comparison gives no town where no value is
                    // above 0, and the first town on a tie.
                    if (v > bestVal) bestVal = v, best = t.get();
                    if (t->playerId == 2 && v > bestOf2Val) bestOf2Val = v, bestOf2 = t.get();
                }
                covered += best != nullptr;
                bool nextToBuilding = false;
                for (auto n : {f, f.DiffX(-1), f.DiffY(-1), f.DiffX(1), f.DiffY(1)})
                    nextToBuilding |= S::Building().At(n) != nullptr;
                // The distance is compared just where it alone decides: inside player 1's boundary
                // or beside a building another town may rightly be the answer.
                if (!towns.OverlayHighestPlayer("boundary", f, 1) && !nextToBuilding) {
                    Towns::Town* nearest = nullptr;
                    int nearestDist = 0;
                    // Levels do not count in the distance, so the far town on level 1 competes
                    // here too. At (30, 20) the towns at x 20 and x 40 are both 10 away, and the
                    // strict comparison keeps the earlier one.
                    for (auto& t : towns.towns)
                        if (int d = std::abs(t->pos.x - x) + std::abs(t->pos.y - y);
                            t->playerId == 1 && (!nearest || d < nearestDist))
                            nearest = t.get(), nearestDist = d;
                    ASSERT_EQ(towns.NearestTown(P(1), f, false), nearest) << when << " " << f.ToString();
                }
                ASSERT_EQ(towns.OverlayHighest("boundary", f), best) << when << " " << f.ToString();
                ASSERT_EQ(towns.OverlayHighestPlayer("boundary", f, 2), bestOf2) << when << " " << f.ToString();
            }
        // Without this, empty overlays would agree on null everywhere and pass.
        EXPECT_GT(covered, 0) << when;
        for (auto& t : towns.towns) {
            std::vector<Buildings::BuildingInfo*> mine;
            for (auto* b : S::Building().GetAll())
                if (b->data->townId == t->id) mine.push_back(b);
            // Comparing the vectors checks the order as well, which has to be that of GetAll.
            EXPECT_EQ(S::Building().GetByTown(t->id), mine) << when << " " << t->name;
        }
    };
    check("built");
    // A town of a broken record far off the map is still found from near it, and does not stretch
    // the lookup over the fields between.
    auto& stray = NewTown(1, {40000000, 20, 0}, "stray");
    EXPECT_EQ(S::Towns().NearestTown(P(1), {39999990, 20, 0}, false), &stray);
    // T0 is 40000003 away and the stray 80000017, which still fits an int.
    EXPECT_EQ(S::Towns().NearestTown(P(1), {-40000000, 3, 0}, false)->name, "T0");
    check("with a stray");
    // If all eight fields were free, these are T0's house at (3, 4) and T2's at (5, 7).
    built[1]->Kill();
    built[4]->Kill();
    check("after removals");
    nlohmann::json saved = S::Towns();
    // Reads into the live object, so what the indexes held of the towns before has to give way to
    // the loaded ones.
    from_json(saved, S::Towns());
    check("loaded");
}

TEST(TownStatistic, EqualRoundsAreSavedOnceWithTheirCount) {
    Towns::RoundResStatistic s;
    using Round = Tools::OrderedMap<std::string, double>;
    Round a, b;
    a.Set("gold", 1);
    b.Set("gold", 1);
    b.Set("wheat", 2.5);
    // A number after a round says how often it is repeated: a, a, a becomes a and 2, and b, b at
    // the end becomes b and 1. Just neighbours are joined, so the lone a in the middle is written
    // out again.
    s.res[0] = {a, a, a, b, a, b, b};
    nlohmann::json j = s;
    EXPECT_EQ(j.dump(),
              R"([[0,[[["gold",1.0]],2,[["gold",1.0],["wheat",2.5]],[["gold",1.0]],[["gold",1.0],["wheat",2.5]],1]]])");
    EXPECT_EQ(j.get<Towns::RoundResStatistic>(), s);
    // Saves before the count list every round.
    auto old = nlohmann::json::parse(R"([[0,[[["gold",1.0]],[["gold",1.0]]]]])").get<Towns::RoundResStatistic>();
    EXPECT_EQ(old.res[0], (std::vector<Round>{a, a}));
    // A count needs a round before it and has to be at least 1; the three texts have no round, a 0
    // and a -3.
    for (const char* bad : {R"([[0,[2]]])", R"([[0,[[["gold",1.0]],0]]])", R"([[0,[[["gold",1.0]],-3]]])"})
        EXPECT_THROW(nlohmann::json::parse(bad).get<Towns::RoundResStatistic>(), Tools::FormatError) << bad;
}
