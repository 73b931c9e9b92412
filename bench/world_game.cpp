// A large game: 128x128 fields, 200 towns, 1,000 buildings and 2,000 units of two human players.
// Measures the round update, saving the game to its three files and loading it back.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Paths.h"
#include "engine/Random.h"
#include "world/LoadSave.h"

#include "BenchGame.h"

namespace fs = std::filesystem;
using Game::S;

namespace {

constexpr int Size = 128;

// The game, built once: every benchmark works on it.
Game::GameMgmt& BigGame() {
    static std::unique_ptr<Game::GameMgmt> game;
    if (game) return *game;
    qe::Random::Seed(3);
    benchgame::Libraries("qm_world_bench_");
    std::vector<std::vector<int>> rows(Size, std::vector<int>(Size, benchgame::Grass));
    for (int y = 0; y < Size; ++y) rows[y][Size / 2] = benchgame::Water;
    game = benchgame::NewGame(rows);
    // 200 towns on a grid, five buildings and ten units around each.
    for (int i = 0; i < 200; ++i) {
        Tools::KVector at(3 + (i % 15) * 8, 3 + (i / 15) * 9, 0);
        if (at.x == Size / 2) at.x += 1;
        benchgame::AddTown(i, 1 + i % 2, at, [](const Tools::KVector& f) { return f.Valid() && f.x != Size / 2; });
    }
    return *game;
}

void BM_RoundUpdate(benchmark::State& state) {
    auto& game = BigGame();
    for (auto _ : state) {
        benchgame::Run(S::Round().NextRound());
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
