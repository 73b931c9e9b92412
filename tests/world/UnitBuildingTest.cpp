/*
 * Tests units and buildings in a started game: how they are paid for and finished, which moves and
 * fields are refused, which pictures they show, and which fields they cover or are found on.
 * Commands go through S::Unit and S::Building, refusals are read from the recording view, and
 * effects from the town's stock and the overlays. Construction is the common thread: Create opens
 * a site or gives a finished piece, and FinishConstruct brings its gift and its circle, which must
 * count once however often it is called. Several tests change library records or the seed of the
 * random numbers first, as the calls after them depend on these.
 */
#include <map>

#include "FakeRunner.h"
#include "WorldFixture.h"
#include "library/LibTestSupport.h"
#include "map/CircleGenerator.h"
#include "support/RecordingView.h"
#include "world/BuildingMgmt.h"
#include "world/C.h"
#include "world/ElementRuns.h"
#include "world/GameRoundMgmt.h"
#include "world/Terrain.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

using namespace worldtest;
using Game::S;

namespace {

class UnitBuildingTest : public WorldTest {
  protected:
    // Collects what the game would tell or show the player: tests read the last refusal from
    // errors and clear shown to begin with no unit on display.
    qmtest::RecordingView view;
    void SetUp() override {
        WorldTest::SetUp();
        Start();
    }
    // Relies on Start having given player 1 a unit; at(0) throws if there is none.
    Units::UnitInfo& Light() { return *S::Unit().GetByPlayer(1).at(0); }
    Towns::Town& NewTown(int player, Tools::KVector pos) { return S::Town(S::Towns().Create("T", player, pos, false)); }
};

}  // namespace

TEST_F(UnitBuildingTest, AUnitOnATownsFieldIsBuiltFromItAndOneFarFromAnyTownIsReadyAtOnce) {
    // Player 2 has no town: its unit is finished at once, pays nothing and refills every round.
    auto& free = S::Unit().Create(2, "warrior", {12, 2, 0});
    EXPECT_FALSE(free.IsUnderConstruction());
    EXPECT_EQ(free.data->ap, free.data->apMax);
    free.data->ap = 0;
    free.NextRound();
    EXPECT_EQ(free.data->ap, free.data->apMax);

    auto& t = NewTown(1, {3, 3, 0});
    t.res.Set("iron", 2);
    t.res.Set("wood", 1);
    // The field lies next to the town, so the town pays as the unit is created: its 2 iron and 1
    // wood are gone at once.
    auto& trained = S::Unit().Create(1, "warrior", {3, 4, 0});
    EXPECT_TRUE(trained.IsUnderConstruction());
    EXPECT_EQ(trained.data->townId, t.id);
    EXPECT_EQ(t.GetRes("iron"), 0);
    EXPECT_EQ(t.GetRes("wood"), 0);
    trained.data->ap = 1;
    trained.NextRound();
    EXPECT_EQ(trained.data->ap, 1);  // under construction: no refill

    EXPECT_THROW(S::Unit().Create(1, "dragon", {5, 5, 0}), Tools::MissingMemberError);
    EXPECT_THROW(S::Unit().Create(1, "warrior", {-1, 5, 0}), Tools::InvalidDataError);
    // Caught by hand because the text is checked too; ADD_FAILURE fails the test if nothing is
    // thrown. The field is written as level, x, y.
    try {
        S::Unit().Create(1, "warrior", {3, 4, 0});
        ADD_FAILURE();
    } catch (const Tools::InvalidDataError& e) {
        EXPECT_STREQ(e.what(), "field 0;3;4 is blocked");
    }
}

TEST_F(UnitBuildingTest, MovesAreRefusedWithTheirReasons) {
    auto& u = Light();
    Tools::KVector at = u.Pos();
    // Takes the field at x + 1, or the one at x - 1 if the first is off the map or taken, so dx is
    // 1 or -1 and the move below runs straight into the scout.
    auto& other =
        S::Unit().Create(2, "scout", at.DiffX(1).Valid() && S::Unit().Free(at.DiffX(1)) ? at.DiffX(1) : at.DiffX(-1));
    int dx = other.Pos().x - at.x;
    EXPECT_FALSE(u.MoveBy(dx, 0));
    EXPECT_EQ(view.errors.back(), S::T("unitMoveErrorUnit", Game::TerrainName(other.Pos()), other.data->name));
    // The scout belongs to player 2, named Bo, while player 1 is at turn.
    EXPECT_FALSE(other.MoveBy(0, 1));
    EXPECT_EQ(view.errors.back(), S::T("unitMoveErrorBelong", other.data->name, "Bo"));
    EXPECT_EQ(u.Pos(), at);
    // A field nobody of the player has seen.
    EXPECT_TRUE(u.Passable({15, 0, 0}).has_value());
}

TEST_F(UnitBuildingTest, WalkingAndGestureFrames) {
    auto& type = Game::Lib::Units()["light"];
    Units::UnitAnimator a;
    struct Case {
        int dx, dy;
        std::vector<int> frames;
    };
    // Each direction has three frames from a base of 0, 3, 6 or 9. The walk goes base, base + 1,
    // base, base + 2, so the base frame comes back between the two steps: 6, 7, 6, 8 for a dx of
    // 1.
    for (auto& c : std::vector<Case>{
             {1, 0, {6, 7, 6, 8}}, {0, -1, {0, 1, 0, 2}}, {0, 1, {9, 10, 9, 11}}, {-1, 0, {3, 4, 3, 5}}}) {
        a.MoveAnimationCalc(type, c.dx, c.dy);
        std::vector<std::string> want;
        for (int f : c.frames) want.push_back(type.Sprite(f));
        EXPECT_EQ(a.anList, want) << c.dx << "," << c.dy;
    }
    a.IdleAnimation(type, Units::UnitAnimatorType::No, 2);
    int changes = 0;
    std::string last = a.shown;
    // The bound of 100 keeps a gesture that does not end from hanging the test.
    for (int frame = 0; frame < 100 && a.running; ++frame) {
        a.Update(type);
        if (a.shown != last) ++changes, last = a.shown;
    }
    EXPECT_EQ(a.shown, type.Sprite(1));
    // Counts changes of the picture, not updates, as a frame may stay for several updates.
    EXPECT_LE(changes, 8);
}

TEST_F(UnitBuildingTest, TheNextAvailableUnitStartsAfterTheShownOne) {
    auto& a = Light();
    auto& b = S::Unit().Create(1, "scout", {14, 1, 0});
    auto& c = S::Unit().Create(1, "scout", {14, 3, 0});
    // With nothing shown the search still begins behind a, the first of the player's list, so b
    // comes first. Each call goes on from the unit the one before gave, and after c it wraps round
    // to a.
    view.shown = nullptr;
    EXPECT_EQ(S::Unit().ShowNextAvailableUnitForPlayer(), &b);
    EXPECT_EQ(S::Unit().ShowNextAvailableUnitForPlayer(), &c);
    EXPECT_EQ(S::Unit().ShowNextAvailableUnitForPlayer(), &a);
    // Units without action points are passed over; with none left the answer is null and the
    // player is told.
    for (auto* u : {&a, &b, &c}) u->data->ap = 0;
    EXPECT_EQ(S::Unit().ShowNextAvailableUnitForPlayer(), nullptr);
    EXPECT_EQ(view.errors.back(), "No available unit found.");
}

TEST_F(UnitBuildingTest, BuildingsOnBlockedFieldsWallsDwellingsAndWinter) {
    auto& t = NewTown(1, {3, 3, 0});
    t.res.Set("stone", 100);
    t.res.Set("wood", 100);
    auto& hall = S::Building().Create(t.id, "hallLight", {3, 3, 0});
    EXPECT_FALSE(hall.IsUnderConstruction());
    try {
        S::Building().Create(t.id, "house", {3, 3, 0});
        ADD_FAILURE();
    } catch (const Tools::InvalidDataError& e) {
        EXPECT_STREQ(e.what(), "field 0;3;3 is blocked");
    }
    // A unit on the field does not block a building.
    Tools::KVector unitField = Light().Pos();
    // Free asks about buildings here, so it is true although a unit stands there, and turns false
    // once the palisade is placed.
    ASSERT_TRUE(S::Building().Free(unitField));
    EXPECT_NO_THROW(S::Building().Create(t.id, "palisade", unitField));
    EXPECT_FALSE(S::Building().Free(unitField));

    // A wall with walls north and east: piece 4.
    auto& w = S::Building().Create(t.id, "wall", {10, 5, 0});
    S::Building().Create(t.id, "wall", {10, 6, 0});
    S::Building().Create(t.id, "wall", {11, 5, 0});
    // Read after both neighbours were placed: the picture has to follow walls built later than w.
    // North is y + 1 here.
    EXPECT_EQ(w.Sprite(), "!Buildings/wall:wall_4");

    // Dwellings gift a quarter of their housing, rounded up, once.
    struct Case {
        int worker, gift;
    };
    // 6 / 4 = 1.5 is rounded up to 2, and 4 / 4 gives 1. The worker number also sets x, so the two
    // houses stand on different fields.
    for (auto& c : std::vector<Case>{{6, 2}, {4, 1}}) {
        Game::Lib::Buildings()["house"].worker = c.worker;
        int before = t.GetRes(Game::C::Inhabitant);
        auto& h = S::Building().Create(t.id, "house", {5 + c.worker, 9, 0});
        h.FinishConstruct();
        EXPECT_EQ(t.GetRes(Game::C::Inhabitant) - before, c.gift);
        int frontier = P(1).overlay.Get("frontier", h.Pos());
        // Finishing a finished house must add neither inhabitants nor a second circle to the
        // frontier.
        h.FinishConstruct();
        EXPECT_EQ(P(1).overlay.Get("frontier", h.Pos()), frontier);  // counted once
        EXPECT_EQ(t.GetRes(Game::C::Inhabitant) - before, c.gift);
    }
    // The loop left the library record at 4.
    Game::Lib::Buildings()["house"].worker = 6;

    auto& site = S::Building().Create(t.id, "library", {13, 9, 0});
    // The library is still under construction: with true it is left out, with false it is counted.
    EXPECT_EQ(S::Building().GetByTownType(t.id, "library", true).size(), 0u);
    EXPECT_EQ(S::Building().GetByTownType(t.id, "library", false).size(), 1u);
    (void)site;

    // The first round update in winter shows the winter picture.
    game->data->round = 6;
    // The round was written straight into the data, so Load has to take it over before the hall
    // asks for the season.
    S::Round().Load();
    EXPECT_TRUE(hall.NextRound());
    EXPECT_EQ(hall.Sprite(), "!Buildings/hallLightWinter");
}

TEST_F(UnitBuildingTest, AnimatedPicturesTakeTheFramesThatExist) {
    // With every key that contains _4 missing, the frames end at _3, which makes four of them
    // counted from _0.
    Buildings::BuildingMgmt::SpriteExists = [](const std::string& key) { return key.find("_4") == std::string::npos; };
    auto& t = NewTown(1, {3, 3, 0});
    auto& mill = S::Building().Create(t.id, "mill", {4, 4, 0});
    auto frames = mill.CreateAnimation();
    // Replaced before the ASSERT, which would leave the test at once and keep the first fake in
    // place for later tests.
    Buildings::BuildingMgmt::SpriteExists = [](const std::string&) { return false; };
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[3], "!Buildings/animated:millAnimation_3");
}

TEST_F(UnitBuildingTest, AnUpgradeKeepsItemsAndSpellsAndPaysOnlyTheDifference) {
    auto& t = NewTown(1, {3, 3, 0});
    t.res.Set("wood", 4);
    auto& b = S::Building().Create(t.id, "house", {3, 4, 0});
    b.data->items.Set("hand", "tools");
    b.data->spells.Learn("vision");
    MapElements::Cost next;
    next.Set("wood", 10);
    next.Set("iron", 2);
    b.Upgrade("library", next);
    EXPECT_EQ(b.data->type, "library");
    EXPECT_EQ(*b.data->items.Find("hand"), "tools");
    EXPECT_TRUE(b.data->spells.Know("vision"));
    // What the house had cost is taken off the new price: 10 - 4 = 6 wood stay open, while iron,
    // of which nothing was paid, is open in full.
    EXPECT_EQ(*b.data->construction->Find("wood"), 6);
    EXPECT_EQ(*b.data->construction->Find("iron"), 2);
    // The reference b outlives the upgrade, and its record is the last one in the game's list of
    // buildings.
    EXPECT_EQ(game->data->buildings.back(), b.data);
}

TEST_F(UnitBuildingTest, AnUpgradeKeepsTheOldCircleUntilItIsFinishedAndARemovalLeavesNone) {
    Game::Lib::Buildings()["house"].visibilityRange = 1;
    Game::Lib::Buildings()["library"].visibilityRange = 2;
    auto& t = NewTown(1, {3, 3, 0});
    // Adds up the values of an overlay over level 0. A circle counted twice or left behind changes
    // the sum, even where circles overlap.
    auto total = [&](Maps::MapOverlay& o, const std::string& id) {
        int n = 0;
        for (int x = 0; x < S::Map().width; ++x)
            for (int y = 0; y < S::Map().height; ++y) n += o.Get(id, {x, y, 0});
        return n;
    };
    auto counts = [&] { return std::pair{total(P(1).overlay, "frontier"), total(t.overlay, "boundary")}; };
    // Taken after the town is founded, so what the town itself covers is part of the base and not
    // of the differences below.
    auto before = counts();
    auto circle = [](int r) { return static_cast<int>(UI::CircleGenerator::Gen({5, 5, 0}, r).size()); };
    auto& b = S::Building().Create(t.id, "house", {5, 5, 0});
    b.FinishConstruct();
    EXPECT_EQ(counts(), std::pair(before.first + circle(1), before.second + circle(1)));

    MapElements::Cost next;
    next.Set("wood", 10);
    // During the upgrade the building goes on covering the circle of its old range 1, although the
    // construction starts again at 0.
    b.Upgrade("library", next);
    EXPECT_EQ(counts(), std::pair(before.first + circle(1), before.second + circle(1)));
    EXPECT_FLOAT_EQ(MapElements::Construction::GetConstructionProcent(*b.data), 0);
    // The new circle takes the place of the old one: the sums grow by circle(2) over the base, not
    // by circle(1) + circle(2).
    b.FinishConstruct();
    EXPECT_EQ(counts(), std::pair(before.first + circle(2), before.second + circle(2)));
    b.FinishConstruct();  // a second completion counts nothing more
    EXPECT_EQ(counts(), std::pair(before.first + circle(2), before.second + circle(2)));
    b.Kill();
    EXPECT_EQ(counts(), before);
}

// On a built-in map with its own terrains, where the start field is drawn among many.
TEST_F(WorldTest, AFreeUnitNeverStartsOnAFieldWithABuilding) {
    Libraries::LBase::CommandLineMods().clear();
    Start(Endless(2, "island"));
    Classes::ElementRuns::LightElement light;
    qe::Random::Seed(11);
    Tools::KVector first = light.CreateNewSpot();
    auto& t = S::Town(S::Towns().Create("T", 1, first, false));
    if (S::Building().Free(first)) S::Building().Create(t.id, "chest", first);
    ASSERT_FALSE(S::Building().Free(first));
    // The same seed draws the same fields again, so first would come up once more if its building
    // did not rule it out.
    qe::Random::Seed(11);
    EXPECT_NE(light.CreateNewSpot(), first);
}

// Random draws miss a start field that is rare on the level; it is still found, and with no field by
// the water the free unit starts on walkable land.
TEST_F(UnitBuildingTest, AFreeUnitFindsTheOneFittingFieldAndWithoutWaterAnyWalkableOne) {
    auto& level = S::Map().Level(S::Map().standard);
    const int w = level.Width(), h = level.Height();
    // Sets the bottom layer to one terrain and empties the layers above with -1, so nothing of the
    // loaded map decides which field fits.
    auto paint = [&](int tile) {
        for (int layer = 0; layer < level.LayerCount(); ++layer)
            for (int x = 0; x < w; ++x)
                for (int y = 0; y < h; ++y) level.Set(x, y, layer, layer == 0 ? tile : -1, false);
    };
    Classes::ElementRuns::LightElement light;
    struct Case {
        int fill;                            // terrain number of every field
        std::optional<Tools::KVector> only;  // the one field of grass among them
    };
    // The first case leaves a single grass field in a level of terrain 1, near the far corner; the
    // second is grass everywhere, so no field lies by water.
    for (const Case& c : {Case{1, Tools::KVector(w - 2, h - 3, level.level)}, Case{0, std::nullopt}}) {
        paint(c.fill);
        if (c.only) level.Set(c.only->x, c.only->y, 0, 0, false);
        // Several seeds, so that one lucky draw cannot pass for the search.
        for (int seed : {1, 2, 3}) {
            qe::Random::Seed(seed);
            qe::Log::ClearEntries();
            Tools::KVector at = light.CreateNewSpot();
            if (c.only) {
                EXPECT_EQ(at, *c.only) << seed;
            }
            EXPECT_GT(Game::MoveCost(at, "walk"), 0) << at.ToString();
            // The text after << is worked out just on failure, so front() is not called on an
            // empty list.
            EXPECT_TRUE(testlib::Errors().empty()) << testlib::Errors().front();
        }
    }
}

TEST_F(UnitBuildingTest, AUnitIsFoundOnTheFieldItStandsOn) {
    auto& a = S::Unit().Create(1, "scout", {4, 8, 0});
    auto& b = S::Unit().Create(1, "scout", {5, 8, 0});
    a.MoveTo({6, 8, 0}, false);
    EXPECT_EQ(S::Unit().At({4, 8, 0}), nullptr);
    EXPECT_EQ(S::Unit().At({6, 8, 0}), &a);
    // Two on one field: the one listed first answers, then the other once it is alone.
    a.MoveTo({5, 8, 0}, false);
    // a was created before b, so it answers although it came to the field later.
    EXPECT_EQ(S::Unit().At({5, 8, 0}), &a);
    // A move to the field the unit already stands on must not change who answers.
    b.MoveTo({5, 8, 0}, false);
    EXPECT_EQ(S::Unit().At({5, 8, 0}), &a);
    a.MoveTo({6, 8, 0}, false);
    EXPECT_EQ(S::Unit().At({5, 8, 0}), &b);
    S::Unit().Remove(b);
    EXPECT_EQ(S::Unit().At({5, 8, 0}), nullptr);
    EXPECT_EQ(S::Unit().At({6, 8, 0}), &a);

    // Three on a field, the middle one leaves; the same field on another level, also one the map lacks.
    auto& c = S::Unit().Create(1, "scout", {7, 8, 0});
    auto& d = S::Unit().Create(1, "scout", {8, 8, 0});
    // d arrives before c, against the order in which they were created, so the order of arrival
    // cannot stand in for that of the list.
    d.MoveTo({6, 8, 0}, false);
    c.MoveTo({6, 8, 0}, false);
    S::Unit().Remove(c);
    EXPECT_EQ(S::Unit().At({6, 8, 0}), &a);
    // Changes the position without MoveTo, so Moved has to be told the old field, which is why it
    // is read before the write. DiffLevel takes a difference: from level 1 to 9 it is 8.
    auto toLevel = [](Units::UnitInfo& u, int level) {
        Tools::KVector from = u.Pos();
        u.data->pos = from.DiffLevel(level - from.level);
        S::Unit().Moved(u, from);
    };
    toLevel(a, 1);
    EXPECT_EQ(S::Unit().At({6, 8, 0}), &d);
    EXPECT_EQ(S::Unit().At({6, 8, 1}), &a);
    // A unit on a level the map does not have must still be found there, and be gone from the
    // field it left.
    toLevel(a, 9);
    EXPECT_EQ(S::Unit().At({6, 8, 1}), nullptr);
    EXPECT_EQ(S::Unit().At({6, 8, 9}), &a);
    std::map<std::string, Units::UnitInfo*> fields;
    S::Unit().ForEachAt([&](const Tools::KVector& p, Units::UnitInfo* u) {
        // emplace refuses a key it already has, so second is false if a field is reported twice.
        EXPECT_TRUE(fields.emplace(p.ToString(), u).second) << "one call per field";
    });
    EXPECT_EQ(fields["0;6;8"], &d);
    EXPECT_EQ(fields["9;6;8"], &a);
    // A field whose last unit has left is not reported. count is used because [] would add the
    // key.
    EXPECT_FALSE(fields.count("1;6;8"));
}
