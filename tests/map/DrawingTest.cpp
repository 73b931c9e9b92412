/*
 * Checks what the map draws: which quarter pictures a field shows, how the summer and winter
 * layers take turns, and how the picture follows when the level data changes. A test gives rows of
 * terrain numbers, Build makes level data and tile layers from them, and Parts reads a field back
 * as four part numbers. The rows are written as seen on the screen, so the first one is the
 * highest y. Changes go through the level, the data or NextRound, and the tests compare the
 * recorded cells with the data afterwards.
 */
#include "MapFixture.h"
#include "engine/Random.h"
#include "engine/Task.h"
#include "library/Errors.h"
#include "library/LSys.h"
#include "library/LoadingScreen.h"
#include "library/improvements/Improvement.h"
#include "map/GameMap.h"
#include "map/TileMapConfig.h"

namespace MapTest {
namespace {

using Maps::CellPos;
using Maps::RecordingTileLayer;
using Maps::TileMapConfig16;

// The part number a quarter cell shows, from its tile's picture key ("..._<n>").
int PartOf(const Maps::Tile* t) {
    // An empty cell gives -1, which no picture number can be mistaken for.
    if (!t) return -1;
    // Reads from the last underscore on, so "!Terrain/grass:grass_13" gives 13 even if the name
    // had an underscore of its own.
    return std::stoi(t->sprite.substr(t->sprite.rfind('_') + 1));
}

class DrawingTest : public MapFixture {
  protected:
    std::unique_ptr<Maps::GameMap> map;

    // May be called again within a test; the new level and the new map then take the place of the
    // old ones.
    void Build(const std::vector<std::vector<int>>& rows) {
        OneLevel(rows);
        data.levels[0].FinishBuild();
        map = std::make_unique<Maps::GameMap>();
        qe::Task t = map->CreateLayers();
        qe::Task::RunToEnd(t);
    }
    // The cast is not checked at run time, so it relies on the layers under test being recording
    // ones.
    RecordingTileLayer& Summer(int layer = 0) {
        return static_cast<RecordingTileLayer&>(map->Level(0).layers[layer]->Layer());
    }
    RecordingTileLayer& Winter(int layer = 0) {
        return static_cast<RecordingTileLayer&>(map->Level(0).layersWinter[layer]->Layer());
    }
    // The parts of a field: top-left, top-right, bottom-left, bottom-right.
    std::vector<int> Parts(RecordingTileLayer& l, int x, int y) {
        // A field covers two by two cells, with the higher row on top. Field (1, 1) is read from
        // the cells (2, 3), (3, 3), (2, 2) and (3, 2).
        return {PartOf(l.GetCell(2 * x, 2 * y + 1)), PartOf(l.GetCell(2 * x + 1, 2 * y + 1)),
                PartOf(l.GetCell(2 * x, 2 * y)), PartOf(l.GetCell(2 * x + 1, 2 * y))};
    }
    void TearDown() override {
        // The map is dropped while the fixture it was built on is still standing.
        map.reset();
        MapFixture::TearDown();
    }
};

TEST_F(DrawingTest, QuarterPartsFollowTheSameNeighbours) {
    Build({{Water, Water, Water}, {Water, Grass, Water}, {Water, Water, Water}});
    EXPECT_EQ(Parts(Summer(), 1, 1), (std::vector<int>{8, 11, 20, 23})) << "no same neighbour";
    Build({{Water, Water, Water, Water, Water},
           {Water, Grass, Grass, Water, Water},
           {Water, Grass, Grass, Water, Grass},
           {Water, Water, Grass, Water, Water},
           {Grass, Water, Water, Water, Water}});
    auto& l = Summer();
    // Grass lies to the north, west and south, water to the east. The top-left quarter also has
    // grass on its diagonal (1, 3) and is full, 18. The bottom-left one has water on its diagonal
    // (1, 1) and shows the inner corner, 6. The two right quarters show the east edge, 19 and 15.
    EXPECT_EQ(Parts(l, 2, 2), (std::vector<int>{18, 19, 6, 15}));
    // Outside the map counts as same: the bottom-left corner shows 14 there whatever lies inside.
    EXPECT_EQ(Parts(l, 0, 0), (std::vector<int>{10, 11, 14, 15}));
    EXPECT_EQ(Parts(l, 4, 2), (std::vector<int>{8, 9, 20, 21})) << "the east edge joins";
    // A water field in the top row. What lies above it is outside the map and counts as water, and
    // so do its real neighbours left and right, so both upper quarters are full: 18 and 17.
    EXPECT_EQ(Parts(l, 2, 4)[0], 18);
    EXPECT_EQ(Parts(l, 2, 4)[1], 17);
}

TEST_F(DrawingTest, AllSameAndInnerCorner) {
    Build({{Grass, Grass, Grass}, {Grass, Grass, Grass}, {Water, Grass, Grass}});
    EXPECT_EQ(Parts(Summer(), 1, 1), (std::vector<int>{18, 17, 6, 13})) << "the diagonal (0, 0) differs";
    // The same map with the corner filled in. Only the bottom-left quarter touches the field (0,
    // 0), so it alone changes, from 6 to 14.
    Build({{Grass, Grass, Grass}, {Grass, Grass, Grass}, {Grass, Grass, Grass}});
    EXPECT_EQ(Parts(Summer(), 1, 1), (std::vector<int>{18, 17, 14, 13}));
}

TEST_F(DrawingTest, TilesAreSharedPerPictureAndColour) {
    auto& grass = terrains.Get("grass");
    Maps::GameMapTools tools;
    // Tiles are compared by address: the same picture in the same colour must give the same
    // object, and another colour must give one of its own.
    auto* a = tools.GetTile(grass.TilePath(13), Maps::Color::White().ToString());
    auto* b = tools.GetTile(grass.TilePath(13), Maps::Color::White().ToString());
    auto* c = tools.GetTile(grass.TilePath(13), Maps::Color{1, 0, 0, 1}.ToString());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(grass.TilePath(13), "!Terrain/grass:grass_13");
    terrains.Get("snow").Icon = "!T/s4:a4b_4";
    EXPECT_EQ(terrains.Get("snow").TilePath(20), "!T/s20:a20b_20") << "every 4 is replaced";
}

TEST_F(DrawingTest, LevelTileMapsBorderAndSeasons) {
    Build({{Grass, Forest}, {Water, Grass}, {Grass, Grass}});
    auto& lvl = map->Level(0);
    EXPECT_EQ(Summer().Name(), "0 0");
    EXPECT_EQ(Winter().Name(), "W0 0");
    EXPECT_TRUE(Summer().Active());
    // Both seasons are built at the start, but only one of them is shown.
    EXPECT_FALSE(Winter().Active());
    auto& impr = static_cast<RecordingTileLayer&>(lvl.improvement->Layer());
    auto& overlay = static_cast<RecordingTileLayer&>(lvl.overlay->Layer());
    auto& border = static_cast<RecordingTileLayer&>(lvl.border->Layer());
    EXPECT_EQ(impr.Name(), "Improvement");
    EXPECT_EQ(impr.SortingOrder(), 1);
    EXPECT_EQ(overlay.SortingOrder(), 22) << "over buildings and units";
    EXPECT_EQ(overlay.SortingLayer(), "Overlay");
    EXPECT_EQ(border.SortingOrder(), 6);
    EXPECT_EQ(lvl.dataLevel->FogOrder(), 3) << "above terrain and improvements of this level";
    // The border frames the map one field wide, corners included: (2 + 2) * 2 + 3 * 2 fields.
    EXPECT_EQ(border.Count(), 14u * 4);
    // Field (-1, -1) begins at cell (-2, -2), and field (2, 3) ends at cell (5, 7), as 2 * 2 + 1
    // is 5 and 2 * 3 + 1 is 7. These are the outermost corners of the frame.
    EXPECT_NE(border.GetCell(-2, -2), nullptr);
    EXPECT_NE(border.GetCell(5, 7), nullptr);
    EXPECT_EQ(border.GetCell(0, 0), nullptr);
    // Cell (0, 0) is the bottom-left quarter of the field in the bottom-left corner. It has only
    // the outside of the map around it, so it is full.
    EXPECT_EQ(PartOf(Winter().GetCell(0, 0)), 14);
    EXPECT_EQ(Winter().GetCell(0, 0)->sprite.find("snow") != std::string::npos, true) << "grass is snow in winter";

    // Kept to compare addresses: each season has path finding of its own, as other terrain means
    // other ways.
    auto& summerPaths = lvl.PathFinding();
    world.winter = true;
    // Setting the flag in the world does not redraw anything. The map looks at it when the round
    // changes.
    map->NextRound();
    EXPECT_TRUE(Winter().Active());
    EXPECT_FALSE(Summer().Active());
    EXPECT_TRUE(data.levels[0].isWinter);
    EXPECT_NE(&lvl.PathFinding(), &summerPaths);
    map->NextRound();
    EXPECT_TRUE(Winter().Active()) << "the same season twice changes nothing";
    world.winter = false;
    map->NextRound();
    EXPECT_TRUE(Summer().Active());
    // The same object as before the winter, so the summer paths were put aside and not built anew.
    EXPECT_EQ(&lvl.PathFinding(), &summerPaths);
}

TEST_F(DrawingTest, ALoadedGameShowsItsWinterAndImprovements) {
    Libraries::Improvements::ImprovementMgmt improvements;
    // combine is true, so the picture number is worked out from the neighbours and replaces the 14
    // of the icon.
    improvements.ApplyCsv("id,icon,combine\nway,!Improvements/way:way_14,true\n", "improvement.csv");
    OneLevel({{Grass, Grass}, {Grass, Grass}});
    data.levels[0].FinishBuild();
    // Set in the data only, as a stored game would have it. The world's own winter flag is left
    // alone, so what is shown must come from the level.
    data.levels[0].isWinter = true;
    data.levels[0].improvement.At(0, 0) = Libraries::Improvements::ImprovementNumber("way");
    data.levels[0].improvement.At(1, 0) = Libraries::Improvements::ImprovementNumber("way");
    map = std::make_unique<Maps::GameMap>();
    qe::Task t = map->LoadMap();
    qe::Task::RunToEnd(t);
    EXPECT_TRUE(Winter().Active());
    EXPECT_FALSE(Summer().Active());
    auto& impr = static_cast<RecordingTileLayer&>(map->Level(0).improvement->Layer());
    ASSERT_NE(impr.GetCell(0, 0), nullptr);
    // West edge and the east neighbour joined, plus the south edge: N E S W = 0 1 1 1 -> 8.
    EXPECT_EQ(impr.GetCell(0, 0)->sprite, "!Improvements/way:way_8");
    // Seen from the other side: now the east is the edge and the west the neighbour. Both count as
    // joined, so the number is 8 again.
    EXPECT_EQ(impr.GetCell(1, 0)->sprite, "!Improvements/way:way_8");
}

TEST_F(DrawingTest, ChangingATileRedrawsTheBlockAndResetsPaths) {
    Build({{Grass, Grass, Grass}, {Grass, Grass, Grass}});
    auto& lvl = map->Level(0);
    // Asking for a grid creates it, which gives the change below something to throw away.
    lvl.PathFinding().Get(0, "walk");
    EXPECT_EQ(lvl.PathFinding().GridCount(), 1u);
    // One call changes both seasons: the summer data gets water, the winter data the ice that
    // belongs to it.
    lvl.SetTile(CellPos{0, 0, 0}, &terrains.Get("water"));
    EXPECT_EQ(data.levels[0].At(0, 0, 0, false), Water);
    EXPECT_EQ(data.levels[0].At(0, 0, 0, true), Ice);
    // The grid was worked out from the old terrain and would lead walkers over the new water, so
    // it has to go.
    EXPECT_EQ(lvl.PathFinding().GridCount(), 0u);
    EXPECT_EQ(Parts(Summer(), 1, 0)[2], 12) << "the neighbour's quarter toward the water changed";
    // Null empties the field in both seasons, in the data as well as on the screen.
    lvl.SetTile(CellPos{1, 1, 0}, nullptr);
    EXPECT_EQ(data.levels[0].At(1, 1, 0, false), -1);
    EXPECT_EQ(data.levels[0].At(1, 1, 0, true), -1);
    EXPECT_EQ(Parts(Summer(), 1, 1), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(Parts(Winter(), 1, 1), (std::vector<int>{-1, -1, -1, -1}));
    // 19 is the east edge from the first test: north of the field is the end of the map, which
    // joins, and to the east there is nothing any more.
    EXPECT_EQ(Parts(Summer(), 0, 1)[1], 19) << "the emptied field no longer joins";
}

TEST_F(DrawingTest, AUsedUpDepositTakesTheTopTileOffTheScreen) {
    // Two layers: the forest on top goes and the grass below shows.
    OneLevel({{Forest, Grass}, {Grass, Grass}});
    // -1 leaves a field of this layer empty, so only the field (0, 1) has two tiles on top of each
    // other.
    data.levels[0].AddLayer({{Mountain, -1}, {-1, -1}});
    data.levels[0].FinishBuild();
    map = std::make_unique<Maps::GameMap>();
    qe::Task t = map->CreateLayers();
    qe::Task::RunToEnd(t);
    // Starts the field from no deposits at all. One gold is put in and taken out again, so the
    // second call uses up the last of it and the mountain disappears.
    data.levels[0].resGenerate.At(0, 1) = Maps::Deposits();
    data.ResGenAdd({0, 1, 0}, "gold", 1);
    data.ResGenAdd({0, 1, 0}, "gold", -1);
    EXPECT_EQ(data.levels[0].At(0, 1, 1, false), -1);
    EXPECT_EQ(Parts(Summer(1), 0, 1), (std::vector<int>{-1, -1, -1, -1}));
    // The data and the picture of the layer below must both be untouched, or the field would have
    // a hole.
    EXPECT_EQ(data.levels[0].At(0, 1, 0, false), Forest);
    EXPECT_NE(Parts(Summer(0), 0, 1)[0], -1);

    // The field's only tile goes: it shows the terrain it now counts as instead of a hole.
    Build({{Forest, Grass}, {Grass, Grass}});
    // The amount is read from the level, so that taking just as much brings it to zero exactly.
    int wood = data.levels[0].ResGen(0, 1, "wood");
    ASSERT_GT(wood, 0);
    data.ResGenAdd({0, 1, 0}, "wood", -wood);
    EXPECT_EQ(data.levels[0].Terrain(0, 1, false).id, "plain");
    // The tile number has to follow in both seasons, otherwise the picture and the terrain the
    // game counts would differ.
    EXPECT_EQ(data.levels[0].At(0, 1, 0, false), Plain);
    EXPECT_EQ(data.levels[0].At(0, 1, 0, true), Plain);
    for (int part : Parts(Summer(), 0, 1)) EXPECT_NE(part, -1);
    for (int part : Parts(Winter(), 0, 1)) EXPECT_NE(part, -1);
}

// Rule: however often a field's deposits are used up, every field of the map stays drawn in summer and
// winter, and its topmost drawn tile is the terrain the game counts the field as. Random maps of one
// to three layers; the maps as generated, before anything is used up, pass too.
TEST_F(DrawingTest, EveryFieldStaysDrawnAsItsTerrainWhateverIsUsedUp) {
    qe::Random::Seed(25);
    const int deposits[] = {Grass, Water, Forest, Mountain};
    for (int c = 0; c < 30; ++c) {
        // The upper bound is not part of the range: sides of 1 to 5 fields and 1 to 3 layers.
        int w = qe::Random::Range(1, 6), h = qe::Random::Range(1, 6), layers = qe::Random::Range(1, 4);
        // The bottom layer has no gaps, so each field starts with at least one tile. In the layers
        // above, about half of the fields are left empty.
        auto rows = [&](bool bottom) {
            std::vector<std::vector<int>> r(h, std::vector<int>(w));
            for (auto& row : r)
                for (int& cell : row)
                    cell = !bottom && qe::Random::Range(0, 2) == 0 ? -1 : deposits[qe::Random::Range(0, 4)];
            return r;
        };
        OneLevel(rows(true));
        for (int l = 1; l < layers; ++l) data.levels[0].AddLayer(rows(false));
        auto& level = data.levels[0];
        level.FinishBuild();
        map = std::make_unique<Maps::GameMap>();
        qe::Task t = map->CreateLayers();
        qe::Task::RunToEnd(t);
        auto check = [&](const std::string& when) {
            for (bool winter : {false, true})
                for (int x = 0; x < w; ++x)
                    for (int y = 0; y < h; ++y) {
                        int top = -1;
                        // Goes from the top layer down to the first one that draws the field. The
                        // top-left quarter speaks for the whole field.
                        for (int l = layers - 1; l >= 0 && top == -1; --l)
                            if (Parts(winter ? Winter(l) : Summer(l), x, y)[0] != -1) top = l;
                        std::string at = "case " + std::to_string(c) + " " + when + " field " + std::to_string(x) +
                                         ";" + std::to_string(y) + (winter ? " winter" : " summer");
                        // Without a drawn layer, top would be -1 and no layer to ask for on the
                        // next line. The assertion leaves only the lambda, not the test.
                        ASSERT_NE(top, -1) << at << ": nothing drawn";
                        EXPECT_EQ(level.At(x, y, top, winter), level.Terrain(x, y, winter).defaultTile) << at;
                    }
        };
        check("as made");
        // One round more than there are layers, so the last round also uses up fields that have no
        // upper tile left to lose.
        for (int round = 0; round <= layers; ++round) {
            for (int x = 0; x < w; ++x)
                for (int y = 0; y < h; ++y) {
                    // Adds one wood first, so that a field without deposits also has something
                    // that can be used up in this round.
                    level.ResGenAdd(x, y, "wood", 1);
                    // There may be no keys to go through, so the result is tested before it is
                    // used.
                    if (auto keys = level.ResGenKey(x, y))
                        for (auto& key : *keys) data.ResGenAdd({x, y, 0}, key, -level.ResGen(x, y, key));
                }
            check("used up " + std::to_string(round + 1) + " times");
            // A failed assertion inside check returns only from check, so the test stops here
            // instead of reporting the same field in the rounds and cases that follow.
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(DrawingTest, ViewChecksTheLevel) {
    OneLevel({{Grass}});
    // A second level is put in by hand, as OneLevel makes only the first.
    data.levels.emplace_back();
    data.levels[1].Init(1, "under");
    data.levels[1].AddLayer({{Cave}});
    map = std::make_unique<Maps::GameMap>();
    qe::Task t = map->CreateLayers();
    qe::Task::RunToEnd(t);
    EXPECT_EQ(map->view.ActiveLevel(), 0);
    EXPECT_TRUE(map->Level(0).active);
    EXPECT_FALSE(map->Level(1).active);
    // Asking for the level that is already shown is allowed and gives no message.
    map->view.View(0);
    EXPECT_TRUE(world.messages.empty());
    // One number below the range and one just above it, as there are the levels 0 and 1. Each
    // gives one message to the player and no exception.
    for (int bad : {-1, 2}) map->view.View(bad);
    EXPECT_EQ(world.messages, (std::vector<std::string>{"This level does not exist.", "This level does not exist."}));
    map->view.View(1);
    EXPECT_EQ(map->view.ActiveLevel(), 1);
    EXPECT_FALSE(map->Level(0).active);
    EXPECT_TRUE(map->Level(1).active);
    // Level() is the direct access and throws for a bad number, where View tells the player.
    EXPECT_THROW(map->Level(2), Tools::IndexError);
}

// Building the tile maps of a wide map takes a few steps per layer, not one per column.
TEST_F(DrawingTest, LayersAreBuiltInAFewStepsEach) {
    auto& load = Libraries::LSys::LoadScreen();
    // The loading screen is shared and goes on counting, so only the difference across Build says
    // anything.
    int before = load.Posts();
    Build(std::vector<std::vector<int>>(3, std::vector<int>(200, Grass)));
    // With one step per column, the 200 columns alone would go far beyond this limit.
    EXPECT_LE(load.Posts() - before, 24);
    // Cell (398, 4) lies in the last column and the top row, so taking fewer steps has not left
    // the end of the map out.
    EXPECT_NE(Summer().GetCell(2 * 199, 2 * 2), nullptr) << "the last column is drawn";
}

}  // namespace
}  // namespace MapTest
