// A large game: 128x128 fields, 200 towns, 1,000 buildings and 2,000 units of two human players.
// Measures the round update, saving the game to its three files and loading it back.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/Compose.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "map/GameMap.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/LoadSave.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace fs = std::filesystem;
using Game::S;

namespace {

constexpr int Size = 128;

void Run(qe::Task t) { qe::Task::RunToEnd(t); }

fs::path Home() {
    static fs::path root = [] {
        fs::path r = fs::temp_directory_path() / ("qm_world_bench_" + std::to_string(::getpid()));
        fs::create_directories(r / "mod");
        for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) ::setenv(var, (r / var).c_str(), 1);
        std::ofstream(r / "mod" / "game.txt") << "terrain=terrain.csv\n";
        std::ofstream(r / "mod" / "terrain.csv") << "id,tile,movement,movement,icon\n"
                                                    "grass,0,walk=1,float=1,!Terrain/grass:grass_4\n"
                                                    "water,1,walk=0,float=1,!Terrain/water:water_4\n";
        return r;
    }();
    return root;
}

// The game, built once: every benchmark works on it.
Game::GameMgmt& BigGame() {
    static std::unique_ptr<Game::GameMgmt> game;
    if (game) return *game;
    Home();
    qe::Log::SetStderrEnabled(false);
    qe::Log::SetFileEnabled(false);
    qe::Prefs::SetString("autosave", "false");
    qe::Random::Seed(3);
    qe::Resources::SetRoot(QM_TEST_DATA_DIR);
    Libraries::LBase::CommandLineMods() = {(Home() / "mod").string()};
    qm::Compose();
    Libraries::LClass::Init();
    Run(Libraries::LSys::Init(nullptr));
    Run(Libraries::L::Init());
    game = std::make_unique<Game::GameMgmt>();
    game->data = std::make_unique<Game::GameData>();
    auto& map = game->data->map;
    map.id = "bench";
    map.width = map.height = Size;
    game->ConnectGameObjs();
    map.levels.emplace_back();
    map.levels[0].Init(0, "surface");
    std::vector<std::vector<int>> rows(Size, std::vector<int>(Size, 0));
    for (int y = 0; y < Size; ++y) rows[y][Size / 2] = 1;
    map.levels[0].AddLayer(rows);
    map.levels[0].FinishBuild();
    Run(game->newMap->LoadMap());
    auto& players = game->data->players;
    players.Init();
    for (int p = 1; p <= 2; ++p) {
        int id = players.CreatePlayer("Player " + std::to_string(p), "north", Players::PlayerType::Human);
        S::Player(id).elements.elements.push_back("light");
    }
    players.actPlayer = 1;
    // 200 towns on a grid, five buildings and ten units around each.
    for (int i = 0; i < 200; ++i) {
        int owner = 1 + i % 2;
        Tools::KVector at(3 + (i % 15) * 8, 3 + (i / 15) * 9, 0);
        if (at.x == Size / 2) at.x += 1;
        int tid = S::Towns().Create("Town " + std::to_string(i), owner, at, true);
        auto& town = S::Town(tid);
        town.AddRes("wood", 200, Towns::ResType::Gift);
        town.AddRes("wheat", 100, Towns::ResType::Gift);
        const char* kinds[] = {"house", "farm", "lumberjack", "house"};
        for (int b = 0; b < 4; ++b) S::Building().Create(tid, kinds[b], at.Diff(1 + b % 2, b / 2, 0));
        for (int u = 0; u < 10; ++u) {
            Tools::KVector f = at.Diff(-2 + u % 5, -2 + u / 5 * 4, 0);
            if (f.Valid() && f.x != Size / 2) S::Unit().Create(owner, u % 3 ? "worker" : "scout", f);
        }
    }
    return *game;
}

void BM_RoundUpdate(benchmark::State& state) {
    auto& game = BigGame();
    for (auto _ : state) {
        Run(S::Round().NextRound());
        game.CollectDead();
    }
    state.counters["units"] = static_cast<double>(S::Unit().Count());
    state.counters["buildings"] = static_cast<double>(S::Building().Count());
    state.counters["towns"] = static_cast<double>(S::Towns().towns.size());
}
BENCHMARK(BM_RoundUpdate)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Save(benchmark::State& state) {
    BigGame();
    for (auto _ : state) LoadSave::LoadSaveMgmt::UpdateSave("bench", "bench");
    fs::path dir = qe::Paths::SaveDir();
    for (const char* f : {"benchinfo.qk", "benchlib.qk", "benchgame.qk"})
        state.counters[std::string(f) + " KiB"] = static_cast<double>(fs::file_size(dir / f)) / 1024.0;
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Load(benchmark::State& state) {
    BigGame();
    LoadSave::LoadSaveMgmt::UpdateSave("bench", "bench");
    for (auto _ : state) {
        // Reads, checks and builds the library and the game that the load sequence takes over.
        auto slot = LoadSave::LoadSaveMgmt::ReadSlot("bench");
        benchmark::DoNotOptimize(slot.data);
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
