// A map, its levels and their grids read back what they write; grids of older saves still read.
#include <gtest/gtest.h>

#include "library/Errors.h"
#include "map/GameMapData.h"
#include "support/SavedRoundTrip.h"

namespace {

Maps::GameMapDataLevel SampleLevel() {
    Maps::GameMapDataLevel l;
    l.name = "1 caves";
    l.generate = "caves";
    l.level = 1;
    l.isWinter = true;
    l.resGenerate = Maps::Grid<std::optional<Maps::Deposits>>(2, 3);
    l.resGenerate.At(0, 1).emplace().Set("stone", 40);
    l.resGenerate.At(0, 1)->Set("iron", -2);
    l.resGenerate.At(1, 2).emplace();
    l.terrains = {Maps::Grid<int>(2, 3, 0), Maps::Grid<int>(2, 3, -1)};
    l.terrains[1].At(1, 1) = 7;
    l.winterTerrains = {Maps::Grid<int>(2, 3, 20)};
    l.improvement = Maps::Grid<Libraries::Improvements::ImprovementId>(2, 3, 0);
    l.improvement.At(1, 0) = Libraries::Improvements::ImprovementNumber("road");
    return l;
}

}  // namespace

// A grid's cells are read for its size, so its fields do not read apart.
TEST(SavedMapTest, AGridReadsBackWhatItWritesAndTheCellsOfOldSaves) {
    Maps::Grid<int> g(3, 2, 4);
    g.At(2, 1) = 5;
    qmtest::ExpectFieldsRoundTrip<Maps::Grid<int>, false, false>(g);
    EXPECT_EQ(nlohmann::json(g)["runs"], nlohmann::json::parse("[4, 5, 5, 1]"));
    auto old = nlohmann::json::parse(R"({"w": 3, "h": 2, "cells": [4, 4, 4, 4, 4, 5]})");
    EXPECT_EQ(old.get<Maps::Grid<int>>(), g);
    for (const char* bad : {R"({"w": 3, "h": 2, "cells": [4]})", R"({"w": 3, "h": 2, "runs": [4, 7]})",
                            R"({"w": -3, "h": 2, "runs": []})", R"({"w": 3, "h": 2, "runs": [4, 0, 4, 6]})"})
        EXPECT_THROW(nlohmann::json::parse(bad).get<Maps::Grid<int>>(), Tools::FormatError) << bad;
}

TEST(SavedMapTest, ALevelAndItsMapReadBackWhatTheyWrite) {
    qmtest::ExpectFieldsRoundTrip(SampleLevel());
    Maps::GameMapData m;
    m.id = "valley";
    m.standard = 1;
    m.width = 2;
    m.height = 3;
    m.levels = {Maps::GameMapDataLevel{}, SampleLevel()};
    qmtest::ExpectFieldsRoundTrip<Maps::GameMapData, false>(m);
    EXPECT_EQ(Maps::SavedHead(m)["levels"], nlohmann::json::array());
}

// Before format 5 the deposits were runs of fields, and before those a list of the fields with any.
TEST(SavedMapTest, TheDepositsOfOldSavesStillRead) {
    const auto level = SampleLevel();
    nlohmann::json j = level;
    j.erase("deposits");
    j["resW"] = 2;
    j["resH"] = 3;
    j["resRuns"] = nlohmann::json::parse(R"([null, 1, [["stone", 40], ["iron", -2]], 1, null, 3, [], 1])");
    EXPECT_EQ(j.get<Maps::GameMapDataLevel>().resGenerate, level.resGenerate);
    j.erase("resRuns");
    j["resGenerate"] = nlohmann::json::parse(R"([[0, 1, [["stone", 40], ["iron", -2]]], [1, 2, []]])");
    EXPECT_EQ(j.get<Maps::GameMapDataLevel>().resGenerate, level.resGenerate);
    j.erase("resGenerate");
    EXPECT_ANY_THROW(j.get<Maps::GameMapDataLevel>());
}
