// A long game: the two-player endless game on the built-in continent, as --start-endless runs it, with
// the autosave of each human turn on. Times a round (both turns, both autosaves taken and written)
// after the game has played its first rounds, in CPU of the whole process, as the files are written
// on threads of their own; beside it the same rounds without the autosave. Counters: the slot's size
// and the resident memory after the timed rounds.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "app/Compose.h"
#include "app/WorldEntry.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "world/GameMgmt.h"
#include "world/LoadSave.h"
#include "world/S.h"

namespace fs = std::filesystem;
using Game::S;

namespace {

fs::path Home() {
    static fs::path root = [] {
        fs::path r = fs::temp_directory_path() / ("qm_long_bench_" + std::to_string(::getpid()));
        for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            ::setenv(var, (r / var).c_str(), 1);
        qe::Log::SetStderrEnabled(false);
        qe::Log::SetFileEnabled(false);
        qe::Resources::SetRoot(QM_TEST_DATA_DIR);
        qm::Compose();
        return r;
    }();
    return root;
}

double RssMb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double CpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double SlotKiB() {
    double bytes = 0;
    for (const char* f : {"info.qk", "lib.qk", "game.qk"})
        bytes += static_cast<double>(fs::file_size(qe::Paths::SaveDir() / (std::string("autosave1") + f)));
    return bytes / 1024.0;
}

void PlayRound(Game::GameMgmt& game) {
    int round = S::Round().Round();
    while (S::Round().Round() == round) {
        game.NextPlayer();
        game.RunToEnd();
        if (!game.lastError.empty()) throw std::runtime_error(game.lastError);
    }
}

// Warm-up rounds are played first: the first ones hold the start's one-off work.
constexpr int FirstRounds = 5;

void Rounds(benchmark::State& state, bool autosave) {
    Home();
    qe::Prefs::SetString("autosave", autosave ? "true" : "false");
    Game::GameMgmt::startConfig = Game::TwoPlayerEndless("continent", "Endless game");
    Game::GameMgmt game;
    auto start = game.SceneStart();
    qe::Task::RunToEnd(start);
    for (int r = 0; r < FirstRounds; ++r) PlayRound(game);
    LoadSave::LoadSaveMgmt::FinishWrites();
    for (auto _ : state) {
        PlayRound(game);
        // The round's files are written before the next round: their writing is the round's cost.
        LoadSave::LoadSaveMgmt::FinishWrites();
    }
    state.counters["round"] = S::Round().Round();
    state.counters["rss MB"] = RssMb();
    if (autosave) {
        state.counters["KiB"] = SlotKiB();
    }
    qe::Prefs::SetString("autosave", "false");
}

// 300 rounds with the autosave on, as a player of a long game has them: at rounds 10, 100 and 300 the
// CPU of a round (the mean of the ten before), the resident memory and the slot's size.
void BM_LongGame(benchmark::State& state) {
    Home();
    qe::Prefs::SetString("autosave", "true");
    for (auto _ : state) {
        Game::GameMgmt::startConfig = Game::TwoPlayerEndless("continent", "Endless game");
        Game::GameMgmt game;
        auto start = game.SceneStart();
        qe::Task::RunToEnd(start);
        double before = CpuMs();
        for (int played = 1; played <= 300; ++played) {
            if (played % 10 == 1) before = CpuMs();
            PlayRound(game);
            LoadSave::LoadSaveMgmt::FinishWrites();
            if (played == 10 || played == 100 || played == 300) {
                const std::string at = " " + std::to_string(played);
                state.counters["ms/round" + at] = (CpuMs() - before) / 10.0;
                state.counters["rss MB" + at] = RssMb();
                state.counters["KiB" + at] = SlotKiB();
            }
        }
        state.counters["rss 300/10"] = state.counters["rss MB 300"] / state.counters["rss MB 10"];
    }
    qe::Prefs::SetString("autosave", "false");
}
BENCHMARK(BM_LongGame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

void BM_EndlessRound(benchmark::State& state) { Rounds(state, true); }
BENCHMARK(BM_EndlessRound)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(20);

void BM_EndlessRoundNoAutosave(benchmark::State& state) { Rounds(state, false); }
BENCHMARK(BM_EndlessRoundNoAutosave)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(20);

}  // namespace
