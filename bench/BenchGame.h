#pragma once
// What the benchmarks of a whole game share: a home of their own with a grass-and-water mod, the
// libraries read once, a map with two human players, and towns with their buildings and units.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/Compose.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "map/GameMap.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace benchgame {

inline void Run(qe::Task t) { qe::Task::RunToEnd(t); }

// Ends the game and merges its freed memory back, so the next game is laid out as on a fresh heap
// whichever size was built before it: a heap left in pieces by a larger game made a smaller one slow.
inline void Drop(std::unique_ptr<Game::GameMgmt>& game) {
    game.reset();
    ::malloc_trim(0);
}

// The terrain numbers of the benchmarks' maps.
constexpr int Grass = 6;
constexpr int Water = 0;

// The home below the temp folder, named by prefix and the process; made on the first call.
inline std::filesystem::path Home(const std::string& prefix) {
    namespace fs = std::filesystem;
    static fs::path root = [&] {
        fs::path r = fs::temp_directory_path() / (prefix + std::to_string(::getpid()));
        fs::create_directories(r / "mod");
        for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            ::setenv(var, (r / var).c_str(), 1);
        std::ofstream(r / "mod" / "game.txt") << "terrain=terrain.csv\n";
        // The two keep their numbers of the built-in terrains, so every number of the library stays
        // its terrain (6, grass, is also the field without a layer) and a slot the benchmarks leave
        // loads and plays on in the game.
        std::ofstream(r / "mod" / "terrain.csv") << "id,tile,movement,movement,icon\n"
                                                    "grass,6,walk=1,float=1,!Terrain/grass:grass_4\n"
                                                    "water,0,walk=0,float=1,!Terrain/water:water_4\n";
        return r;
    }();
    return root;
}

// Quiet logs, no autosave, and the built-in data with the home's mod read; once.
inline void Libraries(const std::string& prefix) {
    static bool done = [&] {
        Home(prefix);
        qe::Log::SetStderrEnabled(false);
        qe::Log::SetFileEnabled(false);
        qe::Prefs::SetString("autosave", "false");
        qe::Resources::SetRoot(QM_TEST_DATA_DIR);
        Libraries::LBase::CommandLineMods() = {(Home(prefix) / "mod").string()};
        qm::Compose();
        Libraries::LClass::Init();
        Run(Libraries::LSys::Init(nullptr));
        Run(Libraries::L::Init());
        return true;
    }();
    (void)done;
}

// A game on a square map of these terrain rows, with two human players of the north, the first acting.
inline std::unique_ptr<Game::GameMgmt> NewGame(const std::vector<std::vector<int>>& rows) {
    auto game = std::make_unique<Game::GameMgmt>();
    game->data = std::make_unique<Game::GameData>();
    auto& map = game->data->map;
    map.id = "bench";
    map.width = map.height = static_cast<int>(rows.size());
    game->ConnectGameObjs();
    map.levels.emplace_back();
    map.levels[0].Init(0, "surface");
    map.levels[0].AddLayer(rows);
    map.levels[0].FinishBuild();
    Run(game->newMap->LoadMap());
    auto& players = game->data->players;
    players.Init();
    for (int p = 1; p <= 2; ++p) {
        int id = players.CreatePlayer("Player " + std::to_string(p), "north", Players::PlayerType::Human);
        Game::S::Player(id).elements.elements.push_back("light");
    }
    players.actPlayer = 1;
    return game;
}

// Town number i of owner at that field with wood and wheat, four buildings beside it and ten units
// around it, on the fields that fits allows.
inline void AddTown(
    int i, int owner, const Tools::KVector& at,
    const std::function<bool(const Tools::KVector&)>& fits = [](const Tools::KVector&) { return true; }) {
    using Game::S;
    int tid = S::Towns().Create("Town " + std::to_string(i), owner, at, true);
    auto& town = S::Town(tid);
    town.AddRes("wood", 200, Towns::ResType::Gift);
    town.AddRes("wheat", 100, Towns::ResType::Gift);
    const char* kinds[] = {"house", "farm", "lumberjack", "house"};
    for (int b = 0; b < 4; ++b) S::Building().Create(tid, kinds[b], at.Diff(1 + b % 2, b / 2, 0));
    for (int u = 0; u < 10; ++u) {
        Tools::KVector f = at.Diff(-2 + u % 5, -2 + u / 5 * 4, 0);
        if (fits(f)) S::Unit().Create(owner, u % 3 ? "worker" : "scout", f);
    }
}

}  // namespace benchgame
