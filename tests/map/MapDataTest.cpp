/*
 * Tests map data from the files to the save: reading level and layer files, picking the standard
 * level, winter terrain, deposits, and the round trip through JSON. File tests write a map.ini and
 * its layer files into a folder of their own, register a map record with the expected size, and
 * build the map; the rest make a level directly from rows. Rows are given top first while y counts
 * from the bottom, so the first row has the highest y.
 */
#include <filesystem>
#include <fstream>

#include "MapFixture.h"
#include "engine/Task.h"
#include "library/Errors.h"
#include "map/GameMap.h"

namespace MapTest {
namespace {

namespace fs = std::filesystem;
using Tools::KVector;

class MapDataTest : public MapFixture {
  protected:
    fs::path dir;

    void SetUp() override {
        MapFixture::SetUp();
        // The process id and test name keep tests that run at the same time apart. Leftovers of an
        // earlier run under the same name are removed before the folder is made.
        dir = fs::temp_directory_path() / ("qm_map_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        MapFixture::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        // Binary mode keeps line ends exactly as given, which the test of "\r\n" needs.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // A map record of the given size whose map file is map.ini in the test folder.
    Libraries::Maps::DataMap& Record(int w, int h) {
        auto& r = maps.GetOrCreate("test");
        r.folder = (dir / "map.ini").string();
        r.width = w;
        r.height = h;
        return r;
    }
    // Needs the record "test" to be registered first, because the map is found by that id. An
    // error in the files leaves this method as an exception.
    void Build() {
        data.id = "test";
        Maps::GameMap map;
        qe::Task t = map.CreateMap();
        qe::Task::RunToEnd(t);
    }
};

TEST_F(MapDataTest, LayerFilesReadTopRowFirst) {
    fs::path fixture = fs::path(QM_FIXTURES_DIR) / "map/two";
    auto& r = maps.GetOrCreate("test");
    r.folder = (fixture / "map.ini").string();
    r.width = 4;
    r.height = 3;
    Build();
    ASSERT_EQ(data.levels.size(), 2u);
    auto& surface = data.levels[0];
    EXPECT_EQ(surface.name, "0 surface");
    EXPECT_EQ(surface.LayerCount(), 2);
    EXPECT_EQ(surface.Width(), 4);
    EXPECT_EQ(surface.Height(), 3);
    // With a height of 3, the first line of the file is y = 2.
    EXPECT_EQ(surface.At(2, 2, 0, false), Water) << "first line is the top row";
    EXPECT_EQ(surface.At(0, 0, 0, false), Mountain);
    EXPECT_EQ(surface.At(1, 1, 1, false), Mountain);
    EXPECT_EQ(surface.Terrain(1, 1, false).id, "mountain") << "topmost non-empty layer";
    EXPECT_EQ(surface.At(0, 2, 0, true), Snow) << "grass turns to snow in winter";
    EXPECT_EQ(surface.Terrain(0, 2, true).id, "snow");
    // The generated level with "standard" beside "generate" does not become the standard level.
    EXPECT_EQ(data.standard, 0);
    EXPECT_EQ(data.levels[1].generate, "underground");
    EXPECT_EQ(data.levels[1].LayerCount(), 2);
}

TEST_F(MapDataTest, BadFilesFailTheMapWithTheirNamesAndSizes) {
    // Each case pairs a level file and its first layer file with a part of the expected message.
    // The messages count rows and cells from 1, and "layer" is the number of layer files, named by
    // the format plus an index from 0.
    struct Case {
        const char* ini;
        const char* layer;
        const char* expect;
    } cases[] = {
        {"[a]\nlayer = 1\nformat = g\n", "0,0\n0,0\n", "is 2x2, the map is 3x2"},
        {"[a]\nlayer = 1\nformat = g\n", "0,0,0\n0,0,0\n0,0,0\n", "is 3x3, the map is 3x2"},
        {"[a]\nlayer = 1\nformat = g\n", "0,0,0\n0,x,0\n", "g0.csv:2: cell 2 is no number"},
        {"[a]\nlayer = 1\nformat = g\n", "0,0,0\n0,0\n", "Row 2 has 2 cells"},
        {"[a]\nlayer = 1\nformat = g\n", "0,0,0\n0,60,0\n", "Field type 60 does not exist"},
        {"[a]\nlayer = two\nformat = g\n", "", "layer value 'two'"},
        {"[a]\nlayer = 2\nformat = g\n", "0,0,0\n0,0,0\n", "the layer file"},
        {"[a]\nlayer\n", "", "test"},
        {"[a]\nlayer = 0\nformat = g\n", "", "a: Can not find  in mapgeneration"},
        {"layer = 1\nformat = g\n[a]\nlayer = 1\nformat = g\n", "0,0,0\n0,0,0\n",
         "line 1 (layer) stands before the first level"},
        {"[a]\ngenerate = nosuch\n", "", "a: Can not find nosuch in mapgeneration"},
    };
    for (auto& c : cases) {
        Write("map.ini", c.ini);
        // The case with two layers needs its second file to be missing.
        fs::remove(dir / "g1.csv");
        Write("g0.csv", c.layer);
        Record(3, 2);
        // Starts from empty data, so levels left by a failed build do not reach the next case.
        data = Maps::GameMapData();
        try {
            Build();
            ADD_FAILURE() << "no error for " << c.expect;
        } catch (const std::exception& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.expect), std::string::npos) << what;
            // Whatever the cause, the message must also carry the map's id.
            EXPECT_NE(what.find("test"), std::string::npos) << "names the map: " << what;
        }
    }
}

TEST_F(MapDataTest, StandardLevelAndLineEnds) {
    // All three levels use the same format and so read the same a0.csv. Two of them claim to be
    // standard.
    Write("map.ini", "[up]\nlayer = 1\nformat = a\n[middle]\nstandard = 1\nlayer = 1\nformat = a\n"
                     "[down]\nlayer = 1\nformat = a\nstandard = 1\n");
    // The blank line in the middle is skipped: it does not count as a row, so the file still gives
    // 2x2.
    Write("a0.csv", "0,1\r\n\r\n2,3\r\n");
    Record(2, 2);
    Build();
    EXPECT_EQ(data.standard, 2) << "the last standard counts";
    EXPECT_EQ(data.levels[2].At(0, 1, 0, false), Grass);
    EXPECT_EQ(data.levels[2].At(1, 0, 0, false), Mountain);

    Write("map.ini", "[only]\nlayer = 1\nformat = a\n");
    data = Maps::GameMapData();
    Build();
    // Without a standard entry the first level is taken.
    EXPECT_EQ(data.standard, 0);
}

TEST_F(MapDataTest, EmptyFieldsAndWinterTwins) {
    // The empty field is (0, 1) and Glacier lies at (1, 1). An empty field still answers with a
    // terrain, while its number stays -1.
    auto& level = OneLevel({{-1, Glacier}, {Grass, Water}});
    EXPECT_EQ(level.Terrain(0, 1, false).id, "plain") << "all layers empty: terrain number 6";
    EXPECT_EQ(level.At(1, 1, 0, true), -1) << "the winter terrain has no number";
    EXPECT_EQ(level.At(0, 1, 0, true), -1);
    EXPECT_EQ(level.At(1, 0, 0, true), Ice);
}

TEST_F(MapDataTest, TerrainNearLooksAtAClippedSquare) {
    auto& level = OneLevel({{Grass, Grass, Grass, Forest},
                            {Grass, Grass, Forest, Grass},
                            {Grass, Grass, Grass, Grass},
                            {Grass, Grass, Grass, Grass}});
    // The nearest forest is 2 away both in x and in y, so a reach of 2 finds it and a reach of 1
    // does not.
    EXPECT_TRUE(level.TerrainNear(0, 0, "forest", 2));  // (2, 2)
    EXPECT_FALSE(level.TerrainNear(0, 0, "forest", 1));
    // A reach of 9 goes far beyond the 4x4 map, so the square must be cut at the edges.
    EXPECT_FALSE(level.TerrainNear(0, 0, "water", 9));
}

TEST_F(MapDataTest, DepositsAreRolledAndUsedUp) {
    auto& level = OneLevel({{Mountain, Forest}, {Grass, Water}});
    level.FinishBuild();
    EXPECT_EQ(level.ResGen(0, 1, "gold"), 5) << "min = max gives exactly min";
    // -1 means the field has no such deposit, as opposed to 0 for one that is used up.
    EXPECT_EQ(level.ResGen(0, 1, "wood"), -1);
    // The amount is random, so it is read here and later taken away exactly.
    int wood = level.ResGen(1, 1, "wood");
    EXPECT_GE(wood, 10);
    EXPECT_LT(wood, 30) << "the upper bound is left out";
    EXPECT_FALSE(level.ResGenKey(0, 0)) << "grass offers nothing";

    // The last deposit used up takes the field's top tile away; the entry stays at 0. The field's only
    // tile gives way to the terrain an empty field counts as, so it is still drawn.
    level.ResGenAdd(1, 1, "wood", -wood);
    EXPECT_EQ(level.ResGen(1, 1, "wood"), 0);
    EXPECT_TRUE(level.ResGenContains(1, 1, "wood"));
    EXPECT_EQ(level.At(1, 1, 0, false), Plain);
    EXPECT_EQ(level.At(1, 1, 0, true), Plain);

    // With another deposit left the tile stays.
    level.resGenerate.At(0, 1) = Maps::Deposits();
    level.ResGenAdd(0, 1, "gold", 5);
    level.ResGenAdd(0, 1, "stone", 3);
    // Taking 7 from 5 stops at 0. The 3 stone still left keep the mountain in place.
    level.ResGenAdd(0, 1, "gold", -7);
    EXPECT_EQ(level.ResGen(0, 1, "gold"), 0);
    EXPECT_EQ(level.At(0, 1, 0, false), Mountain);
    // A field without a dictionary gets one.
    level.ResGenAdd(0, 0, "iron", 4);
    EXPECT_EQ(level.ResGen(0, 0, "iron"), 4);
    // The map has one level, so level 3 is out of range.
    EXPECT_THROW(data.ResGen(KVector(0, 0, 3), "iron"), Tools::IndexError);
}

TEST_F(MapDataTest, DepositChancesKeepAboutTheirShare) {
    std::vector<std::vector<int>> rows(20, std::vector<int>(20, Water));
    auto& level = OneLevel(rows);
    level.FinishBuild();
    int kept = 0;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            // The dictionary exists even where the roll left the fish out, so its presence says
            // nothing about a deposit.
            ASSERT_TRUE(level.ResGenKey(x, y)) << "the terrain lists deposits: the field gets a dictionary";
            kept += level.ResGenContains(x, y, "fish");
        }
    // About 120 are expected with a standard deviation near 9, so both bounds lie more than four
    // deviations away and chance hardly ever fails the test.
    EXPECT_GT(kept, 80);  // 30% of 400
    EXPECT_LT(kept, 160);
}

TEST_F(MapDataTest, SaveRoundTripKeepsEverything) {
    auto& level = OneLevel({{Mountain, Forest}, {Grass, Water}});
    level.FinishBuild();
    level.isWinter = true;
    // The grid stores a number for the improvement, not its id, so the id is converted here and
    // turned back for the check below.
    level.improvement.At(1, 0) = Libraries::Improvements::ImprovementNumber("way");
    data.id = "m";
    nlohmann::json j = data;
    Maps::GameMapData back = j.get<Maps::GameMapData>();
    // Comparing the saves covers whatever the save writes; the checks after it read values through
    // the loaded level itself.
    EXPECT_EQ(nlohmann::json(back), j);
    EXPECT_EQ(back.levels[0].ResGen(0, 1, "gold"), 5);
    EXPECT_TRUE(back.levels[0].isWinter);
    EXPECT_EQ(Libraries::Improvements::ImprovementName(back.levels[0].improvement.At(1, 0)), "way");
    // The save names the improvement by its id, not by the number it has in this program.
    EXPECT_EQ(j["levels"][0]["improvement"]["ids"], nlohmann::json({"", "way"}));
}

}  // namespace
}  // namespace MapTest
