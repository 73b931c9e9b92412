// Modifier sums on a running headless game: flat and percent values, terrain restrictions by source,
// the own values of the elements on a field, and malformed values that are told and skipped.
#include <gtest/gtest.h>

#include "library/LibTestSupport.h"
#include "library/NationRecords.h"
#include "library/improvements/Improvement.h"
#include "map/pathfinding/MapPathFinding.h"
#include "rules/Modifier.h"
#include "world/BuildingMgmt.h"
#include "world/GameRoundMgmt.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"
#include "world/WorldFixture.h"

using namespace worldtest;
using Game::S;

namespace {

// Fixture for modifier sums in a started game. The tests put values into different sources under
// the id "testModi" and compare the result of one calculation.
class ModifierTest : public WorldTest {
  protected:
    Modifiers::Modifier* m = nullptr;
    void SetUp() override {
        WorldTest::SetUp();
        Start();
        // The library owns the entry and m only points to it. It is fetched after Start and again
        // for each test.
        m = &Libraries::L::b->modifiers->GetOrCreate("testModi");
    }
    // Gives the first field of that terrain without unit or building, so values of elements do not
    // disturb the sum.
    Tools::KVector Field(const std::string& terrain) {
        auto& lvl = S::Map().Level(0);
        for (int x = 0; x < lvl.Width(); ++x)
            for (int y = 0; y < lvl.Height(); ++y)
                if (lvl.Terrain(x, y, false).id == terrain && S::Unit().Free({x, y, 0}) && !S::Building({x, y, 0}))
                    return {x, y, 0};
        // FAIL cannot be used in a function that returns a value. The failure is recorded, the
        // test goes on, and the caller gets a default vector.
        ADD_FAILURE() << "no free field of " << terrain;
        return {};
    }
};

}  // namespace

// Percentages are taken from the standard value, and flat values are added without being scaled:
// 10 with 50 % and 3 gives 10 + 5 + 3 = 18. Fractions are cut off, so 5 with -30 % is 3.5 and
// becomes 3. A negative sum such as 10 - 12 is raised to 0.
TEST_F(ModifierTest, FlatAndPercentValuesAddUpAndNeverGoBelowZero) {
    Tools::KVector pos = Field("grass");
    EXPECT_EQ(m->CalcModi(10, &P(1), pos), 10);
    EXPECT_EQ(m->CalcText(4, &P(1), pos), (std::pair<int, std::string>{4, "4"}));

    struct Case {
        std::string game, player, nation;
        int standard, expected;
    };
    for (auto c : std::vector<Case>{{"50%", "3", "", 10, 18},
                                    {"-30%", "", "", 5, 3},
                                    {"-120%", "", "", 10, 0},
                                    {"", "+2", "", 0, 2},
                                    {"10%", "", "-1", 20, 21}}) {
        // Values stay in their records between the cases, so all three sources are emptied before
        // the ones in use are set.
        S::Game().data->modi = {};
        P(1).Modi = {};
        P(1).Nation().Modi = {};
        if (!c.game.empty()) S::Game().data->modi.Set("testModi", c.game);
        if (!c.player.empty()) P(1).Modi.Set("testModi", c.player);
        if (!c.nation.empty()) P(1).Nation().Modi.Set("testModi", c.nation);
        EXPECT_EQ(m->CalcModi(c.standard, &P(1), pos), c.expected) << c.game << " " << c.player << " " << c.nation;
    }
    // 0 stays 0 when asked so.
    EXPECT_EQ(m->CalcModiNotNull(0, &P(1), pos), 0);
    P(1).Modi = {};
    P(1).Nation().Modi = {};
    S::Game().data->modi = {};
    // Once the value differs from the standard, the text names both, here 6 and 4. An unchanged
    // value is shown as the bare number, as checked at the start.
    P(1).Modi.Set("testModi", "2");
    auto [v, text] = m->CalcText(4, &P(1), pos);
    EXPECT_EQ(v, 6);
    EXPECT_EQ(text, Libraries::T("debugName", 6, 4));
}

// A setting such as "20%;t;forest" holds the value, the kind of restriction and the terrain. On
// forest 10 becomes 12, on grass it stays 10, whether the terrain or the round carries it.
TEST_F(ModifierTest, ATerrainValueCountsOnlyOnItsTerrainWhateverItsSource) {
    Tools::KVector grass = Field("grass"), forest = Field("forest");
    auto& terrainLib = Libraries::Terrains::TerrainLib();
    terrainLib["forest"].modi.Set("testModi", "20%;t;forest");
    terrainLib["grass"].modi.Set("testModi", "20%;t;forest");  // restricted to forest: not on grass
    EXPECT_EQ(m->CalcModi(10, &P(1), forest), 12);
    EXPECT_EQ(m->CalcModi(10, &P(1), grass), 10);
    EXPECT_EQ(Modifiers::Modifier::Classes("20%;t;forest").Desc("20%;t;forest"),
              "+20% on " + terrainLib["forest"].Name());

    // The terrain values go first. Otherwise forest would get 20 % twice and the round's share
    // could not be told apart.
    terrainLib["forest"].modi = {};
    terrainLib["grass"].modi = {};
    S::Round().GetRound().modi.Set("testModi", "20%;t;forest");
    EXPECT_EQ(m->CalcModi(10, &P(1), grass), 10);
    EXPECT_EQ(m->CalcModi(10, &P(1), forest), 12);
    S::Round().GetRound().modi = {};
}

// The value belongs to the unit's field: 10 + 5 = 15 there, while a free field elsewhere keeps 10.
// at(0) throws if player 1 has no unit.
TEST_F(ModifierTest, TheOwnValuesOfTheUnitOnTheFieldCount) {
    auto& u = *S::Unit().GetByPlayer(1).at(0);
    u.data->modi.Set("testModi", "5");
    EXPECT_EQ(m->CalcModi(10, &P(1), u.Pos()), 15);
    EXPECT_EQ(m->CalcModi(10, &P(1), Field("grass")), 10);
}

// TerrainCost works out a single field and serves as the reference. The grid of MapPathFinding
// must give the same cost for every field, before and after changes to the sources.
TEST_F(ModifierTest, APathGridHoldsEachFieldsOwnMoveCost) {
    // Every kind of source at once, over a second terrain layer that covers part of the first.
    auto& lvl = S::Map().Level(0);
    // The layer is indexed by row, then column, and -1 leaves a field uncovered. One field in each
    // row is filled along the diagonal, with the terrain ids 2 and 3 in turn.
    std::vector<std::vector<int>> top(lvl.Height(), std::vector<int>(lvl.Width(), -1));
    for (int i = 0; i < lvl.Height(); ++i) top[i][i % lvl.Width()] = i % 2 ? 3 : 2;
    lvl.AddLayer(top);
    P(1).Modi.Set("moveCost", "1");
    S::Round().GetRound().modi.Set("moveCost", "100%;t;forest");
    auto& improvements = Libraries::Improvements::ImprovementLib();
    improvements["trail"].modi.Set("moveCost", "2;t;mountain");
    // Every third field of row 4 gets an improvement: a trail at x = 0, a way at 3, a trail at 6.
    // Only the trail was given a value, and that counts on mountains alone.
    for (int x = 0; x < lvl.Width(); x += 3) improvements.Set(x % 2 ? "way" : "trail", {x, 4, 0});
    auto buildings = S::Building().GetAll();
    ASSERT_FALSE(buildings.empty());
    // BaseData is the building's type, data the single building, so the two values test separate
    // sources.
    buildings[0]->BaseData().modi.Set("moveCost", "50%");
    buildings.back()->data->modi.Set("moveCost", "-1");
    auto& unit = *S::Unit().GetByPlayer(1).at(0);
    unit.data->modi.Set("moveCost", "3");
    Modifiers::ModifiersChanged();  // as the "modi" action tells it

    // Builds a new grid on each call, so it reflects the sources at that moment. Returns how many
    // costs differ from the bare terrain cost.
    auto sameAsEachField = [&] {
        Maps::MapPathFinding cache(0);
        int changed = 0;
        for (int player : {0, 1})
            for (int x = 0; x < lvl.Width(); ++x)
                for (int y = 0; y < lvl.Height(); ++y) {
                    int own = Maps::MapPathFinding::TerrainCost(0, player, "walk", x, y);
                    EXPECT_EQ(cache.CostNode(player, "walk", {x, y, 0}), own) << player << " at " << x << "," << y;
                    changed += own != lvl.Terrain(x, y, false).MoveCost("walk");
                }
        return changed;
    };
    // Guards the comparison itself: if no modifier had any effect, both ways would agree and prove
    // nothing.
    EXPECT_GT(sameAsEachField(), 0);
    // Later changes of the elements' own values, a unit read from a save and a removed one reach the next grid.
    const Tools::KVector at = unit.Pos();
    // Measured for player 0, so player 1's own value is left out. The unit's 3 still counts, as it
    // belongs to the field, and clearing it must lower the cost by exactly 3.
    const int before = Maps::MapPathFinding::TerrainCost(0, 0, "walk", at.x, at.y);
    unit.data->modi = {};
    buildings[0]->data->modi.Set("moveCost", "2");
    Modifiers::ModifiersChanged();
    sameAsEachField();
    EXPECT_EQ(Maps::MapPathFinding::TerrainCost(0, 0, "walk", at.x, at.y), before - 3);
    const Tools::KVector spot = Field("grass");
    const int bare = Maps::MapPathFinding::TerrainCost(0, 0, "walk", spot.x, spot.y);
    // The copy is taken after the unit's modifiers were cleared, so the 4 set below is its only
    // own value.
    auto record = std::make_shared<MapElements::BuildingUnitData>(*unit.data);
    record->pos = spot;
    record->modi.Set("moveCost", "4");
    // ModifiersChanged is not called after Load or Remove here. Both have to make the change
    // visible to the next grid themselves.
    auto* loaded = S::Unit().Load(record);
    ASSERT_TRUE(loaded);
    sameAsEachField();
    EXPECT_EQ(Maps::MapPathFinding::TerrainCost(0, 0, "walk", spot.x, spot.y), bare + 4);
    S::Unit().Remove(*loaded);
    sameAsEachField();
    EXPECT_EQ(Maps::MapPathFinding::TerrainCost(0, 0, "walk", spot.x, spot.y), bare);
}

// The player's value is no whole percentage and the game's has an unknown restriction. Both are
// left out, and the nation's 2 still counts: 10 + 2 = 12.
TEST_F(ModifierTest, AMalformedValueIsToldWithItsSourceAndSkipped) {
    Tools::KVector pos = Field("grass");
    // Older log entries would spoil the count of exactly two errors below.
    qe::Log::ClearEntries();
    P(1).Modi.Set("testModi", "1.5%");
    S::Game().data->modi.Set("testModi", "3;x;grass");
    P(1).Nation().Modi.Set("testModi", "2");
    EXPECT_EQ(m->CalcModi(10, &P(1), pos), 12);
    EXPECT_EQ(m->CalcModi(10, &P(1), pos), 12);
    auto errors = testlib::Errors();
    EXPECT_EQ(errors.size(), 2u);  // once each, not at every calculation
    EXPECT_TRUE(testlib::Contains(errors, "player " + P(1).name));
    EXPECT_TRUE(testlib::Contains(errors, "the game"));
}

// The calculation for a whole level must match CalcModi field by field, with all the sources below
// in play at once.
TEST_F(ModifierTest, AWholeLevelAtOnceAnswersLikeEachFieldAlone) {
    auto& terrainLib = Libraries::Terrains::TerrainLib();
    terrainLib["forest"].modi.Set("testModi", "20%;t;forest");
    S::Round().GetRound().modi.Set("testModi", "-2;t;grass");
    S::Game().data->modi.Set("testModi", "10%");
    P(1).Modi.Set("testModi", "1");
    S::Unit().GetByPlayer(1).at(0)->data->modi.Set("testModi", "5");
    auto buildings = S::Building().GetAll();
    ASSERT_FALSE(buildings.empty());
    buildings[0]->data->modi.Set("testModi", "30%");
    buildings[0]->BaseData().modi.Set("testModi", "-1");
    Modifiers::ModifiersChanged();

    const int w = S::Map().width, h = S::Map().height;
    // Fields are stored column by column, at x * h + y. The cast comes before the product, so it
    // is computed in size_t.
    std::vector<int> values(static_cast<size_t>(w) * h);
    // Open fields get values from 2 to 8: at (1, 2) it is 2 + (3 + 2) % 7 = 7. At (1, 3) the sum
    // of 4 makes it 0, unless an element stands there.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)  // closed ground (0) among them, but not under the elements
            values[static_cast<size_t>(x) * h + y] =
                (x + y) % 5 == 4 && !S::MapElement({x, y, 0}) ? 0 : 2 + (x * 3 + y) % 7;
    // Copied before the call below, which changes values in place.
    auto expected = values;
    // Zeros are skipped, so CalcModiLevel must leave them alone too. Otherwise the player's flat 1
    // would open closed ground.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (int& v = expected[static_cast<size_t>(x) * h + y]; v) v = m->CalcModi(v, &P(1), {x, y, 0});
    m->CalcModiLevel(&P(1), 0, values);
    EXPECT_EQ(values, expected);
    // Type, terrain and round are library records, not owned by one element, so their values are
    // taken out again.
    buildings[0]->BaseData().modi = {};
    terrainLib["forest"].modi = {};
    S::Round().GetRound().modi = {};
}
