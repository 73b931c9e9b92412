/*
 * Builds each map in the program's own data and checks that it comes out whole: no errors in the
 * log, levels of the right size, and a standard level with land and sea. The libraries are loaded
 * first, because the list of maps lies in the system library and the terrains in the game library.
 * For each record the data is handed to MapContext, CreateMap runs to its end as a task, and then
 * both the data and the finished GameMap are inspected.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Task.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/LoadingScreen.h"
#include "map/GameMap.h"
#include "map/GameMapData.h"
#include "map/MapContext.h"

namespace {

using Libraries::L;
using Libraries::LSys;

class BuiltInMaps : public ::testing::Test {
  protected:
    std::filesystem::path home;
    void SetUp() override {
        // The process id in the name keeps test runs that go on at the same time out of each
        // other's folder.
        home = std::filesystem::temp_directory_path() / ("qm_map_builtin_" + std::to_string(::getpid()));
        for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            ::setenv(var, (home / var).c_str(), 1);
        // Comes after the variables are set, so that the preferences are read from the temporary
        // folder and not from the user's own.
        qe::Prefs::Reload();
        qe::Log::SetStderrEnabled(false);
        qe::Log::ClearEntries();
        qe::Resources::SetRoot(QM_TEST_DATA_DIR);
        Libraries::LClass::Init();
        qe::Task sys = LSys::Init(&screen);
        qe::Task::RunToEnd(sys);
        qe::Task game = L::Init();
        qe::Task::RunToEnd(game);
        // A fixed seed, so that the generated levels do not differ from run to run.
        qe::Random::Seed(3);
    }
    void TearDown() override {
        // The context was given the address of data that was local to the test and is gone by now,
        // so it is reset before the libraries are dropped.
        Maps::MapContext::Reset();
        L::b.reset();
        LSys::tem.reset();
        std::filesystem::remove_all(home);
    }
    UI::LoadingScreen screen;
};

TEST_F(BuiltInMaps, EveryMapBuildsWithItsLevels) {
    auto& terrains = *L::b->terrains;
    ASSERT_NE(terrains[6], nullptr) << "an empty field needs terrain number 6";
    for (auto* t : terrains.Values())
        if (!t->winter.empty()) {
            // winter holds the id of another terrain, so it must lead to a record that exists.
            EXPECT_TRUE(terrains.ContainsKey(t->winter)) << t->id;
        }
    for (const char* id : {"invisible", "deepWall", "frontier"}) EXPECT_TRUE(terrains.ContainsKey(id));

    ASSERT_GE(LSys::tem->maps->Length(), 3);
    int largest = 0;
    for (auto* record : LSys::tem->maps->Values()) {
        SCOPED_TRACE(record->id);
        // Cleared for each map, so that an error found below belongs to the map named in the
        // trace.
        qe::Log::ClearEntries();
        Maps::GameMapData data;
        data.id = record->id;
        // Only the address is passed. data is declared before map and so is destroyed after it.
        Maps::MapContext::SetData(&data);
        Maps::GameMap map;
        qe::Task build = map.CreateMap();
        qe::Task::RunToEnd(build);
        for (auto& e : qe::Log::Entries()) EXPECT_NE(e.level, qe::LogLevel::Error) << e.text;
        ASSERT_GE(data.levels.size(), 2u);
        EXPECT_LE(record->width, 128);
        EXPECT_LE(record->height, 128);
        largest = std::max(largest, record->width * record->height);
        int generated = 0, own = 0;
        for (auto& level : data.levels) {
            EXPECT_GE(level.LayerCount(), 1) << level.name;
            EXPECT_EQ(level.Width(), record->width);
            EXPECT_EQ(level.Height(), record->height);
            (level.generate.empty() ? own : generated)++;
        }
        // A level with an empty generate counts as drawn by hand, any other as generated. Each map
        // needs at least one of both, so the two ways of building are run for each.
        EXPECT_GE(generated, 1);
        EXPECT_GE(own, 1);
        // The standard level is land and sea, with something to walk on.
        auto& surface = data.levels[data.standard];
        int land = 0, sea = 0;
        for (int x = 0; x < data.width; ++x)
            for (int y = 0; y < data.height; ++y) {
                // false asks for the summer terrain, since in winter water may count as something
                // else.
                auto id = surface.Terrain(x, y, false).id;
                (id == "water" || id == "deepWater" ? sea : land)++;
            }
        EXPECT_GT(land, data.width * data.height / 3);
        EXPECT_GT(sea, 0);
        EXPECT_EQ(map.levels.size(), data.levels.size());
        EXPECT_EQ(map.view.ActiveLevel(), data.standard);
    }
    // 9000 fields or more: at least one map has to be large, so that the loop also covers building
    // at that size.
    EXPECT_GE(largest, 100 * 90);
}

}  // namespace
