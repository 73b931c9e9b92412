// The game of world_game.cpp grown 4x per step: 500 / 2,000 / 8,000 / 32,000 units and 50 to 3,200 towns
// on 64x64 to 512x512 fields (argument 0..3). Measures the round update, building the game (time and
// memory), the town and unit lookups the round update asks, and the path cost grid, each beside a
// plain reference of the work it stands for. tools/bench prints the ratios and the exponents per step.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "BenchGame.h"
#include "app/Compose.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/LoadingScreen.h"
#include "library/terrain/DataTerrain.h"
#include "library/terrain/TerrainMgmt.h"
#include "map/GameMap.h"
#include "map/pathfinding/MapPathFinding.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace fs = std::filesystem;
using Game::S;

namespace {

void Run(qe::Task t) { qe::Task::RunToEnd(t); }

fs::path Home() { return benchgame::Home("qm_scale_bench_"); }

double RssMb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakMb() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

std::unique_ptr<Game::GameMgmt> game;
int builtStep = -1;

// The game of step k: 64 << k fields square, 50 * 4^k towns with four buildings and ten units each.
void BuildGame(int k) {
    if (builtStep == k && game) return;
    benchgame::Drop(game);
    builtStep = -1;
    const int size = 64 << k, towns = 50 << (2 * k);
    Home();
    qe::Log::SetStderrEnabled(false);
    qe::Log::SetFileEnabled(false);
    qe::Prefs::SetString("autosave", "false");
    qe::Random::Seed(3);
    static bool libraries = [] {
        qe::Resources::SetRoot(QM_TEST_DATA_DIR);
        Libraries::LBase::CommandLineMods() = {(Home() / "mod").string()};
        qm::Compose();
        Libraries::LClass::Init();
        Run(Libraries::LSys::Init(nullptr));
        Run(Libraries::L::Init());
        return true;
    }();
    (void)libraries;
    game = std::make_unique<Game::GameMgmt>();
    game->data = std::make_unique<Game::GameData>();
    auto& map = game->data->map;
    map.id = "bench";
    map.width = map.height = size;
    game->ConnectGameObjs();
    map.levels.emplace_back();
    map.levels[0].Init(0, "surface");
    std::vector<std::vector<int>> rows(size, std::vector<int>(size, benchgame::Grass));
    for (int y = 0; y < size; ++y) rows[y][size / 2] = benchgame::Water;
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
    const int cols = size / 8;
    for (int i = 0; i < towns; ++i) {
        int owner = 1 + i % 2;
        Tools::KVector at(3 + (i % cols) * 8, 3 + (i / cols) * 9, 0);
        if (at.x == size / 2) at.x += 1;
        benchgame::AddTown(i, owner, at, [size](const Tools::KVector& f) { return f.Valid() && f.x != size / 2; });
    }
    builtStep = k;
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int k = 0; k < 4; ++k) b->Arg(k);
    b->Unit(benchmark::kMillisecond);
}

void Counters(benchmark::State& state) {
    state.counters["units"] = static_cast<double>(S::Unit().Count());
    state.counters["towns"] = static_cast<double>(S::Towns().towns.size());
}

// In the game a player's turn, with its frames, lies between two rounds, so a round starts with none
// of the game in the caches at any size; timed back to back, a small game would sit in them from the
// round before and the growth per step would measure the caches, not the work. The lookups below are
// asked once per unit within the round, among its other work, and are timed the same way.
void Cold(benchmark::State& state) {
    state.PauseTiming();
    static std::vector<char> other(size_t{128} << 20);  // beyond every cache of the machine
    for (size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<char>(other[i] + 1);
    benchmark::ClobberMemory();
    state.ResumeTiming();
}

// Rounds the game plays before the timed ones: the first hold the towns' first constructions, which
// a long game does once.
constexpr int FirstRounds = 3;

void BM_RoundUpdate(benchmark::State& state) {
    // A fresh game each time: every repetition times the same rounds after the first ones.
    builtStep = -1;
    BuildGame(static_cast<int>(state.range(0)));
    for (int r = 0; r < FirstRounds; ++r) {
        Run(S::Round().NextRound());
        game->CollectDead();
    }
    for (auto _ : state) {
        Cold(state);
        Run(S::Round().NextRound());
        game->CollectDead();
    }
    Counters(state);
    builtStep = -1;  // the rounds changed the game: the next benchmark builds its own
}
BENCHMARK(BM_RoundUpdate)->Apply(Sizes)->Iterations(3);

// Building the game anew; run one size per process for a meaningful peak.
void BM_BuildGame(benchmark::State& state) {
    int k = static_cast<int>(state.range(0));
    for (auto _ : state) {
        builtStep = -1;
        BuildGame(k);
    }
    Counters(state);
    state.counters["rss MB"] = RssMb();
    state.counters["peak MB"] = PeakMb();
}
BENCHMARK(BM_BuildGame)->Apply(Sizes)->Iterations(1);

// The questions of the round update: the town a unit's field belongs to and the unit on a field,
// asked for the field of every unit.
std::vector<std::pair<int, Tools::KVector>> UnitFields() {
    std::vector<std::pair<int, Tools::KVector>> out;
    for (auto* u : S::Unit().GetAll()) out.emplace_back(u->data->playerId, u->Pos());
    return out;
}

void BM_NearestTown(benchmark::State& state) {
    BuildGame(static_cast<int>(state.range(0)));
    auto fields = UnitFields();
    for (auto _ : state) {
        Cold(state);
        for (auto& [p, f] : fields) benchmark::DoNotOptimize(S::Towns().NearestTown(S::Player(p), f, false));
    }
    Counters(state);
}
BENCHMARK(BM_NearestTown)->Apply(Sizes)->Iterations(20);

// The plain walk over every town of the player for the highest "boundary" value.
void BM_NearestTownReference(benchmark::State& state) {
    BuildGame(static_cast<int>(state.range(0)));
    auto fields = UnitFields();
    for (auto _ : state)
        for (auto& [p, f] : fields) {
            Towns::Town* best = nullptr;
            int bestVal = 0;
            for (auto& t : S::Towns().towns)
                if (t->playerId == p)
                    if (int v = t->overlay.Get("boundary", f); v > bestVal) {
                        bestVal = v;
                        best = t.get();
                    }
            benchmark::DoNotOptimize(best);
        }
    Counters(state);
}
BENCHMARK(BM_NearestTownReference)->Apply(Sizes);

void BM_UnitAt(benchmark::State& state) {
    BuildGame(static_cast<int>(state.range(0)));
    auto fields = UnitFields();
    for (auto _ : state) {
        Cold(state);
        for (auto& [p, f] : fields) benchmark::DoNotOptimize(S::Unit().At(f));
    }
    Counters(state);
}
BENCHMARK(BM_UnitAt)->Apply(Sizes)->Iterations(20);

// The plain scan over every unit for each field.
void BM_UnitAtReference(benchmark::State& state) {
    BuildGame(static_cast<int>(state.range(0)));
    auto fields = UnitFields();
    auto all = S::Unit().GetAll();
    for (auto _ : state)
        for (auto& [p, f] : fields) {
            Units::UnitInfo* found = nullptr;
            for (auto* u : all)
                if (u->Pos() == f) {
                    found = u;
                    break;
                }
            benchmark::DoNotOptimize(found);
        }
    Counters(state);
}
BENCHMARK(BM_UnitAtReference)->Apply(Sizes);

// The cost grid of one player and movement type, from the terrain and the modifiers.
void BM_CostGrid(benchmark::State& state) {
    BuildGame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Maps::MapPathFinding cache(0);
        cache.CalcGrid(1, "walk");
        benchmark::DoNotOptimize(cache.GridCount());
    }
    Counters(state);
}
BENCHMARK(BM_CostGrid)->Apply(Sizes);

// The plain grid: the terrain's move cost of every field, no modifiers, through a table from terrain
// number to cost made once per grid.
void BM_CostGridReference(benchmark::State& state) {
    BuildGame(static_cast<int>(state.range(0)));
    auto& level = S::Map().Level(0);
    auto& terrains = Libraries::Terrains::TerrainLib();
    const int w = S::Map().width, h = S::Map().height;
    for (auto _ : state) {
        std::vector<float> cost(Libraries::Terrains::TerrainMgmt::Slots, 0.0f);
        for (int tile = 0; tile < Libraries::Terrains::TerrainMgmt::Slots; ++tile)
            if (auto* t = terrains[tile]) cost[static_cast<size_t>(tile)] = static_cast<float>(t->MoveCost("walk"));
        std::vector<float> prices(static_cast<size_t>(w) * h);
        std::vector<int> column(static_cast<size_t>(h));
        for (int x = 0; x < w; ++x) {
            level.TopTiles(false, x, column.data());
            for (int y = 0; y < h; ++y) prices[static_cast<size_t>(x) * h + y] = cost[static_cast<size_t>(column[y])];
        }
        benchmark::DoNotOptimize(prices.data());
    }
    Counters(state);
}
BENCHMARK(BM_CostGridReference)->Apply(Sizes);

// Building a player's fog layers at the start of a game: the time, and the steps the loading screen
// waits a frame for, beside one step per column and level.
void BM_CreatingFog(benchmark::State& state) {
    BuildGame(static_cast<int>(state.range(0)));
    auto& load = Libraries::LSys::LoadScreen();
    auto& fog = S::Player(1).fog;
    int posts = 0;
    for (auto _ : state) {
        int before = load.Posts();
        Run(fog.CreatingFog(1));
        posts = load.Posts() - before;
    }
    Counters(state);
    state.counters["steps"] = posts;
    state.counters["column steps"] = static_cast<double>(S::Map().width) * static_cast<double>(fog.visible.size());
}
BENCHMARK(BM_CreatingFog)->Apply(Sizes);

}  // namespace
