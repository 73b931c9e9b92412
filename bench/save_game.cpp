// Saving and loading games of four sizes: 500, 2,000, 8,000 and 32,000 units on maps of 64² to 512² with
// a town per ten units (five buildings each), two human players. Measures the save into the slot's three
// files, the load of the slot (read, checked and built), and the end of a human turn with the autosave
// the game makes there, with the longest single frame of that turn end (the autosave's content is
// taken over the turn end's frames and its files are written behind the game).
//   bench_save_game --benchmark_filter='/2000'    one size only
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "world/LoadSave.h"

#include "BenchGame.h"

namespace fs = std::filesystem;
using Game::S;

namespace {

// The game of that many units after that many round updates, built once per size; the last one built
// is kept.
Game::GameMgmt& GameOf(int units, int rounds = 0) {
    static std::unique_ptr<Game::GameMgmt> game;
    static std::pair<int, int> built;
    if (game && built == std::pair{units, rounds}) return *game;
    benchgame::Drop(game);
    benchgame::Libraries("qm_save_bench_");
    qe::Random::Seed(3);
    const int size = static_cast<int>(std::lround(64 * std::sqrt(units / 500.0)));
    const int towns = units / 10, perRow = (size - 6) / 8;
    game = benchgame::NewGame(std::vector<std::vector<int>>(size, std::vector<int>(size, benchgame::Grass)));
    for (int i = 0; i < towns; ++i)
        benchgame::AddTown(i, 1 + i % 2, Tools::KVector(3 + (i % perRow) * 8, 3 + (i / perRow) * 8, 0));
    for (int r = 0; r < rounds; ++r) {
        benchgame::Run(S::Round().NextRound());
        game->CollectDead();
    }
    built = {units, rounds};
    return *game;
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {500, 2000, 8000, 32000}) b->Arg(n);
}

void Counters(benchmark::State& state, const std::string& slot) {
    double bytes = 0;
    for (const char* f : {"info.qk", "lib.qk", "game.qk"})
        bytes += static_cast<double>(fs::file_size(qe::Paths::SaveDir() / (slot + f)));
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
// so every run is the same turn end without the round update that follows the last player. The runs
// follow each other as a player's turn ends would: a turn end that comes while the autosave before it
// is still being written waits for it, and that wait is timed too ("alone ms" leaves it out).
void BM_EndTurnWithAutosave(benchmark::State& state) {
    auto& game = GameOf(static_cast<int>(state.range(0)));
    qe::Prefs::SetString("autosave", "true");
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double longest = 0, alone = 0;
    int frames = 0;
    for (auto _ : state) {
        LoadSave::LoadSaveMgmt::FinishWrites();
        S::Players().ResetRound();
        auto start = Clock::now();
        game.NextPlayer();
        while (game.Busy()) {
            auto t0 = Clock::now();
            game.Update();
            ++frames;
            longest = std::max(longest, ms(Clock::now() - t0));
        }
        alone += ms(Clock::now() - start);
    }
    LoadSave::LoadSaveMgmt::FinishWrites();
    qe::Prefs::SetString("autosave", "false");
    state.counters["longest frame ms"] = longest;
    state.counters["alone ms"] = alone / static_cast<double>(state.iterations());
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    Counters(state, "autosave1");
}
BENCHMARK(BM_EndTurnWithAutosave)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(3);

// The 2,000-unit game saved after 1 and after 100 rounds: what a long game adds to its save.
void BM_SaveAfterRounds(benchmark::State& state) {
    auto& game = GameOf(2000, static_cast<int>(state.range(0)));
    for (auto _ : state) LoadSave::LoadSaveMgmt::UpdateSave("bench", "bench");
    Counters(state, "bench");
    size_t infos = 0;
    for (auto& p : game.data->players.players) infos += p->info.infos.size();
    state.counters["player notifications"] = static_cast<double>(infos);
    state.counters["round"] = S::Round().Round();
}
BENCHMARK(BM_SaveAfterRounds)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
