/*
 * Loads map records from small CSV texts and checks what the lookups make of them: terrains with
 * their deposits and move costs, maps with their file paths, and generation rows with their
 * generators. The fixture supplies the tables, and a test adds rows through ApplyCsv on top of
 * those, so later rows can change records already there. Some bad input throws and some falls back
 * to 0 with a log line, and the tests tell the two apart.
 */
#include "MapFixture.h"
#include "library/Errors.h"
#include "library/RecordingPanelBuilder.h"
#include "map/MapClassTables.h"
#include "map/MapGenerators.h"

namespace MapTest {
namespace {

using Libraries::Terrains::TerrainMgmt;

class RecordsTest : public MapFixture {};

TEST_F(RecordsTest, AmountWords) {
    // The counts probe the band edges: 9 is still some and 10 already several, 59 is multiple and
    // 60 more. A count below zero gets some, not none.
    struct Case {
        int count;
        const char* word;
    } cases[] = {{0, "none"},      {9, "some"},  {-3, "some"},  {10, "several"},    {24, "several"},
                 {59, "multiple"}, {60, "more"}, {100, "much"}, {999, "much more"}, {1000, "numerous"}};
    for (auto& c : cases) EXPECT_EQ(TerrainMgmt::GenDesc(c.count), c.word) << c.count;
}

TEST_F(RecordsTest, DepositEntries) {
    auto& water = terrains.Get("water");
    auto& mountain = terrains.Get("mountain");
    EXPECT_EQ(water.ResRange("fish"), std::make_pair(5, 20));
    EXPECT_EQ(water.ResChance("fish"), 30);
    EXPECT_EQ(mountain.ResRange("gold"), std::make_pair(5, 5));
    EXPECT_EQ(mountain.ResChance("gold"), 0) << "no chance part";
    EXPECT_EQ(mountain.ResChance("stone"), 50);
    EXPECT_EQ(mountain.ResRange("wood"), std::make_pair(0, 0)) << "no entry";
    EXPECT_EQ(mountain.ResChance("wood"), 0);
    // A lone number is not read as both ends of a range; an entry needs a range like 1-2, with the
    // chance after a semicolon if there is one.
    terrains.Get("snow").res.Add("ice", "12");
    EXPECT_THROW(terrains.Get("snow").ResRange("ice"), Tools::FormatError);
    terrains.Get("snow").res.Add("salt", "1-2;lots");
    EXPECT_EQ(terrains.Get("snow").ResChance("salt"), 0);
    EXPECT_EQ(LogCount("salt for terrain snow"), 1) << "a bad chance names the terrain";
}

TEST_F(RecordsTest, TheTileTableLetsTheLaterTerrainWin) {
    EXPECT_EQ(terrains[Forest]->id, "forest");
    EXPECT_EQ(terrains[30], nullptr);
    EXPECT_THROW(terrains[70], Tools::IndexError);
    EXPECT_EQ(terrains.Get("cloud").defaultTile, -1) << "found by id only";
    // A mod renumbers forest and adds a second terrain with number 2.
    terrains.ApplyCsv("id,tile\nforest,31\nthicket,2\n", "mod/terrain.csv");
    EXPECT_EQ(terrains[2]->id, "thicket");
    EXPECT_EQ(terrains[31]->id, "forest");
    terrains.ApplyCsv("id,tile\nthicket,32\n", "mod2/terrain.csv");
    EXPECT_EQ(terrains[2]->id, "thicket") << "slots are never cleared";
    // The failing load goes to a table of its own, so the fixture's terrains stay whole for the
    // rows after it.
    Libraries::Terrains::TerrainMgmt broken;
    EXPECT_THROW(broken.ApplyCsv("id,tile\nbad,70\n", "mod3/terrain.csv"), Tools::IndexError);
    terrains.ApplyCsv("id,tile\nodd,x\n", "mod4/terrain.csv");
    EXPECT_EQ(terrains.Get("odd").defaultTile, 0);
    EXPECT_EQ(LogCount("Can not parse number x"), 1);
}

TEST_F(RecordsTest, MoveCostsFallBackToTheMovementDefault) {
    EXPECT_EQ(terrains.Get("grass").MoveCost("walk"), 1);
    EXPECT_EQ(terrains.Get("grass").MoveCost("swim"), 0) << "the default of swim";
    EXPECT_EQ(terrains.Get("water").MoveCost("swim"), 1);
    // A movement that does not exist throws, while a known one without an entry gives its default.
    EXPECT_THROW(terrains.Get("grass").MoveCost("fly"), Tools::MissingMemberError);
    EXPECT_TRUE(terrains.Get("water").Passable());
    EXPECT_FALSE(terrains.Get("rock").Passable());
    EXPECT_TRUE(terrains.Get("plain").Passable()) << "walk's default is 1";
}

TEST_F(RecordsTest, LexiconPageListsCostsAndDeposits) {
    UI::RecordingPanelBuilder panel;
    terrains.Get("mountain").ShowLexicon(panel);
    auto texts = panel.Texts();
    auto has = [&](const std::string& part) {
        for (auto& t : texts)
            if (t.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("image:Walk") || has("Walk") || has("walk")) << "a cost line per movement";
    // The words come from the deposit range: gold runs from 5 to 5, so both ends read some.
    EXPECT_TRUE(has("some-somex gold")) << "min and max words, no chance part";
    EXPECT_TRUE(has("50% chance: several-morex stone"));
}

TEST_F(RecordsTest, MapRecordsResolveTheirFiles) {
    // The file column is resolved against the folder of lastRead, so that has to be set before the
    // rows are applied.
    maps.lastRead = "M/data/map.csv";
    maps.ApplyCsv("id,file,width,height\nbig,maps/big.ini,10,8\n", "M/data/map.csv");
    auto& big = maps["big"];
    EXPECT_EQ(big.folder, "M/data/maps/big.ini");
    EXPECT_FALSE(big.Intern());
    EXPECT_EQ(big.Dir(), (std::filesystem::absolute("M/data/maps") / "").string());
    maps.lastRead = "!Data/map.csv";
    maps.ApplyCsv("id,file\nown,../Maps/own\n", "!Data/map.csv");
    // The .. cancels Data and the leading ! stays, which makes Intern true; Dir then drops the !
    // and ends with a slash.
    EXPECT_EQ(maps["own"].folder, "!Maps/own");
    EXPECT_TRUE(maps["own"].Intern());
    EXPECT_EQ(maps["own"].Dir(), "Maps/own/");
    // Folder and file are one field: the column read last wins.
    maps.lastRead = "x.csv";
    maps.ApplyCsv("id,file,folder\nboth,a/map.ini,!Maps/b\n", "x.csv");
    EXPECT_EQ(maps["both"].folder, "!Maps/b");
    maps.ApplyCsv("id,folder,file\nboth2,!Maps/b,a/map.ini\n", "x.csv");
    EXPECT_EQ(maps["both2"].folder, "a/map.ini");
}

TEST_F(RecordsTest, MapGenerationRows) {
    // Clears earlier log lines so the count below covers this load only.
    qe::Log::ClearEntries();
    generations.ApplyCsv("id,generator,name,grass,water\nsky,mountain,Sky,cloud,\n", "g.csv");
    auto& sky = generations["sky"];
    EXPECT_EQ(sky.generator, "mountain");
    EXPECT_EQ(sky.terrains.size(), 1u) << "an empty cell adds no mapping";
    EXPECT_FALSE(sky.terrains.Contains("name"));
    EXPECT_EQ(LogCount("missing name"), 1);
    // GeneratorFor returns the one shared generator of that name, not a copy, and leaves it
    // pointing at this record.
    EXPECT_EQ(&Maps::GeneratorFor(sky), &Maps::MapGenerator("mountain"));
    EXPECT_EQ(Maps::MapGenerator("mountain").mapGeneration, &sky);
    EXPECT_THROW(Maps::GeneratorFor(generations.GetOrCreate("nope")), Tools::MissingMemberError);
}

}  // namespace
}  // namespace MapTest
