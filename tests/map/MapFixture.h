/*
 * Gives map tests a small, repeatable setting: CSV tables for terrains and generation, a world
 * that a test can script, and a fixture that installs them. SetUp loads the tables, replaces the
 * movement types and points MapContext at the fixture's own data and world, so map code that asks
 * MapContext sees what the test has set. A test then lays its ground with OneLevel and changes the
 * public fields of TestWorld as it goes. TearDown takes the installation down while the objects
 * behind it still exist.
 */
#pragma once
// A small terrain library, movement types and a map in the map context, for map tests.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "library/maps/DataMap.h"
#include "library/maps/MapGeneration.h"
#include "library/terrain/MovementLookup.h"
#include "library/terrain/TerrainMgmt.h"
#include "map/GameMapData.h"
#include "map/MapContext.h"
#include "map/MapOverlay.h"
#include "map/MapWorld.h"

namespace MapTest {

// Tile numbers of the fixture terrains.
enum : int {
    // These numbers repeat the tile column of kTerrainCsv, so both must change together: the row
    // "forest,2" there is Forest = 2 here. The "cloud" row has no tile number and therefore no
    // entry.
    Grass = 0,
    Water = 1,
    Forest = 2,
    Mountain = 3,
    Snow = 4,
    Ice = 5,
    Plain = 6,
    Invisible = 7,
    DeepWall = 8,
    Cave = 9,
    Rock = 10,
    Frontier = 11,
    Glacier = 12
};

// The winter column names another row by its id: snow for grass, ice for water, and for glacier
// the row "cloud", which has no tile. Ground with walk=0 is closed to walkers.
inline const char* kTerrainCsv = "id,tile,winter,movement,movement,res,res,icon\n"
                                 "grass,0,snow,walk=1,,,,!Terrain/grass:grass_4\n"
                                 "water,1,ice,walk=0,swim=1,fish=5-20;30%,,!Terrain/water:water_4\n"
                                 "forest,2,,walk=2,,wood=10-30,,!Terrain/forest:forest_4\n"
                                 "mountain,3,,walk=3,,gold=5-5,stone=20-60;50%,!Terrain/mountain:mountain_4\n"
                                 "snow,4,,walk=2,,,,!Terrain/snow:snow_4\n"
                                 "ice,5,,walk=2,,,,!Terrain/water:water_4\n"
                                 "plain,6,,,,,,!Terrain/steppe:steppe_4\n"
                                 "invisible,7,,walk=0,,,,!Terrain/rock:rock_4\n"
                                 "deepWall,8,,walk=0,,,,!Terrain/rock:rock_4\n"
                                 "cave,9,,walk=1,,,,!Terrain/caveFloor:caveFloor_4\n"
                                 "rock,10,,walk=0,,,,!Terrain/rock:rock_4\n"
                                 "frontier,11,,,,,,!Terrain/frontier:frontier_4\n"
                                 "cloud,,,,,,,!Terrain/snow:snow_4\n"
                                 "glacier,12,cloud,walk=4,,,,!Terrain/snow:snow_4\n";

inline const char* kGenerationCsv = "id,generator,grass,water,forest,mountain\n"
                                    "underground,underground,cave,rock,cave,rock\n"
                                    "mountain,mountain,rock,,cloud,rock\n";

// A world whose players change move costs by a table: player -> (terrain cost -> price).
class TestWorld : public Maps::IMapWorld {
  public:
    // Receives player, terrain cost and position. Left empty, terrain costs pass through
    // unchanged.
    std::function<int(int, int, const Tools::KVector&)> moveCost;
    // Raise this after changing moveCost, or path grids already built keep their old prices.
    long version = 0;
    bool winter = false;
    int active = -1;
    // Borrowed pointers: the overlays belong to the test and must outlive their use through this
    // world.
    std::vector<Maps::MapOverlay*> players, towns;
    std::vector<std::string> messages;
    std::vector<std::string> sounds;
    std::function<std::string(const Tools::KVector&)> flag;
    std::function<bool(int, const Tools::KVector&)> visible;

    int ActivePlayer() const override { return active; }
    int MoveCostModified(int player, int cost, const Tools::KVector& pos) const override {
        return moveCost ? moveCost(player, cost, pos) : cost;
    }
    long MoveCostVersion() const override { return version; }
    bool IsWinter() const override { return winter; }
    std::vector<Maps::MapOverlay*> PlayerOverlays() const override { return players; }
    std::vector<Maps::MapOverlay*> TownOverlays() const override { return towns; }
    // The id can be read back from the colour: player 3 has red 0.3, town 3 has green 0.3.
    Maps::Color PlayerColor(int id) const override { return {static_cast<float>(id) / 10, 0, 0, 1}; }
    Maps::Color TownColor(int id) const override { return {0, static_cast<float>(id) / 10, 0, 1}; }
    std::string BuildingFlag(const Tools::KVector& pos) const override { return flag ? flag(pos) : ""; }
    bool Visible(int player, const Tools::KVector& pos) const override { return visible ? visible(player, pos) : true; }
    void ShowPanelMessageError(const std::string& text) override { messages.push_back(text); }
    void PlaySound(const std::string& key) override { sounds.push_back(key); }
    void MoveCostsModified(int player, int level, int height, std::vector<int>& costs) const override {
        Maps::MoveCostsByField(*this, player, level, height, costs);
    }
    int TownOverlayHighest(const std::string& id, const Tools::KVector& pos) const override {
        return Maps::MapOverlay::Highest(TownOverlays(), id, pos);
    }
    // List positions double as ids, so the first entry of players is player 0.
    int PlayerId(int index) const override { return index; }
    int TownId(int index) const override { return index; }
    bool Debug() const override { return false; }
    void SetPlayerOption(int, const std::string&, const std::string&) override {}
};

class MapFixture : public ::testing::Test {
  protected:
    Libraries::Terrains::TerrainMgmt terrains;
    Libraries::MapGenerations::MapGenerationMgmt generations;
    Libraries::Maps::MapMgmt maps;
    Maps::GameMapData data;
    TestWorld world;
    // Optional, so that SetUp and TearDown decide when the replacement begins and ends, not the
    // fixture's constructor and destructor.
    std::optional<qe::ScopedSeam<Maps::IMapWorld>> worldSeam;
    std::optional<qe::ScopedSeam<std::vector<Libraries::Terrains::MovementType>()>> movements;

    void SetUp() override {
        qe::Log::SetStderrEnabled(false);
        qe::Log::SetFileEnabled(false);
        // Entries left by an earlier test would otherwise be counted by LogCount.
        qe::Log::ClearEntries();
        qe::Random::Seed(7);
        terrains.ApplyCsv(kTerrainCsv, "terrain.csv");
        generations.ApplyCsv(kGenerationCsv, "mapgeneration.csv");
        movements.emplace(Libraries::Terrains::MovementTypes(), [] {
            return std::vector<Libraries::Terrains::MovementType>{{"walk", 1, "!Icons/base:move"},
                                                                  {"swim", 0, "!Icons/base:fish"}};
        });
        Maps::MapContext::Reset();
        Maps::MapContext::SetData(&data);
        worldSeam.emplace(Maps::MapContext::WorldSeam(), &world);
    }
    void TearDown() override {
        worldSeam.reset();
        Maps::MapContext::Reset();
        movements.reset();
    }

    // A map of the given rows (top row first) as level 0, one layer.
    Maps::GameMapDataLevel& OneLevel(const std::vector<std::vector<int>>& rows) {
        // The width is taken from the first row, so the rows must be equally long. No rows give a
        // 0 by 0 map.
        data.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
        data.height = static_cast<int>(rows.size());
        // This destroys the level of an earlier call, so a reference returned by that call must
        // not be used again.
        data.levels.clear();
        data.levels.emplace_back();
        data.levels[0].Init(0, "surface");
        // Rows are given from the top while y counts from the bottom: of three rows, rows[2] is y
        // = 0.
        data.levels[0].AddLayer(rows);
        return data.levels[0];
    }

    // Log lines of a level containing text.
    static int LogCount(const std::string& text) {
        int n = 0;
        // The comparison adds 0 or 1, so an entry holding the text twice still counts once.
        for (auto& e : qe::Log::Entries()) n += e.text.find(text) != std::string::npos;
        return n;
    }
};

}  // namespace MapTest
