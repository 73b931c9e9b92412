// Saving and loading games of four sizes: 500, 2,000, 8,000 and 32,000 units on maps of 64² to 512² with
// a town per ten units (five buildings each), two human players. Measures the save into the slot's three
// files, the load of the slot (read, checked and built), and the end of a human turn with the autosave
// the game makes there, with the longest single frame of that turn end.
//   bench_save_game --benchmark_filter='/2000'    one size only
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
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

void Run(qe::Task t) { qe::Task::RunToEnd(t); }

fs::path Home() {
    static fs::path root = [] {
        fs::path r = fs::temp_directory_path() / ("qm_save_bench_" + std::to_string(::getpid()));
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

void Libraries() {
    static bool done = [] {
        Home();
        qe::Log::SetStderrEnabled(false);
        qe::Log::SetFileEnabled(false);
        qe::Prefs::SetString("autosave", "false");
        qe::Resources::SetRoot(QM_TEST_DATA_DIR);
        Libraries::LBase::CommandLineMods() = {(Home() / "mod").string()};
        qm::Compose();
        Libraries::LClass::Init();
        Run(Libraries::LSys::Init(nullptr));
        Run(Libraries::L::Init());
        return true;
    }();
    (void)done;
}

// The game of that many units, built once per size; the last one built is kept.
Game::GameMgmt& GameOf(int units) {
    static std::unique_ptr<Game::GameMgmt> game;
    static int built = 0;
    if (game && built == units) return *game;
    game.reset();
    Libraries();
    qe::Random::Seed(3);
    const int size = static_cast<int>(std::lround(64 * std::sqrt(units / 500.0)));
    const int towns = units / 10, perRow = (size - 6) / 8;
    game = std::make_unique<Game::GameMgmt>();
    game->data = std::make_unique<Game::GameData>();
    auto& map = game->data->map;
    map.id = "bench";
    map.width = map.height = size;
    game->ConnectGameObjs();
    map.levels.emplace_back();
    map.levels[0].Init(0, "surface");
    map.levels[0].AddLayer(std::vector<std::vector<int>>(size, std::vector<int>(size, 0)));
    map.levels[0].FinishBuild();
    Run(game->newMap->LoadMap());
    auto& players = game->data->players;
    players.Init();
    for (int p = 1; p <= 2; ++p) {
        int id = players.CreatePlayer("Player " + std::to_string(p), "north", Players::PlayerType::Human);
        S::Player(id).elements.elements.push_back("light");
    }
    players.actPlayer = 1;
    for (int i = 0; i < towns; ++i) {
        int owner = 1 + i % 2;
        Tools::KVector at(3 + (i % perRow) * 8, 3 + (i / perRow) * 8, 0);
        int tid = S::Towns().Create("Town " + std::to_string(i), owner, at, true);
        auto& town = S::Town(tid);
        town.AddRes("wood", 200, Towns::ResType::Gift);
        town.AddRes("wheat", 100, Towns::ResType::Gift);
        const char* kinds[] = {"house", "farm", "lumberjack", "house"};
        for (int b = 0; b < 4; ++b) S::Building().Create(tid, kinds[b], at.Diff(1 + b % 2, b / 2, 0));
        for (int u = 0; u < 10; ++u) S::Unit().Create(owner, u % 3 ? "worker" : "scout", at.Diff(-2 + u % 5, -2 + u / 5 * 4, 0));
    }
    built = units;
    return *game;
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {500, 2000, 8000, 32000}) b->Arg(n);
}

void Counters(benchmark::State& state, const std::string& slot) {
    double bytes = 0;
    for (const char* f : {"info.qk", "lib.qk", "game.qk"}) bytes += static_cast<double>(fs::file_size(qe::Paths::SaveDir() / (slot + f)));
    state.counters["units"] = static_cast<double>(S::Unit().Count());
    state.counters["KiB"] = bytes / 1024.0;
    state.counters["bytes/unit"] = bytes / static_cast<double>(S::Unit().Count());
}

void BM_SaveGame(benchmark::State& state) {
    GameOf(static_cast<int>(state.range(0)));
    for (auto _ : state) LoadSave::LoadSaveMgmt::UpdateSave("bench", "bench");
    Counters(state, "bench");
}
BENCHMARK(BM_SaveGame)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadGame(benchmark::State& state) {
    GameOf(static_cast<int>(state.range(0)));
    LoadSave::LoadSaveMgmt::UpdateSave("bench", "bench");
    for (auto _ : state) {
        auto slot = LoadSave::LoadSaveMgmt::ReadSlot("bench");
        benchmark::DoNotOptimize(slot.data);
    }
    Counters(state, "bench");
}
BENCHMARK(BM_LoadGame)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first human ends the turn with the autosave on; between runs the turn goes back to that player,
// so every run is the same turn end without the round update that follows the last player.
void BM_EndTurnWithAutosave(benchmark::State& state) {
    auto& game = GameOf(static_cast<int>(state.range(0)));
    qe::Prefs::SetString("autosave", "true");
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        S::Players().ResetRound();
        state.ResumeTiming();
        game.NextPlayer();
        while (game.Busy()) {
            auto t0 = std::chrono::steady_clock::now();
            game.Update();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    qe::Prefs::SetString("autosave", "false");
    state.counters["longest frame ms"] = longest;
    Counters(state, "autosave1");
}
BENCHMARK(BM_EndTurnWithAutosave)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
