// Start-up to a clickable title menu, offscreen with the software renderer as --screenshot runs it,
// beside its reference: the bare read of both libraries that --check-data does, in the same run.
// The start-up must stay within a small multiple of the read: its frames are the loading screen's.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "app/Compose.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "ui/start/Scenes.h"
#include "ui/start/StartGame.h"

namespace {

void Quiet() {
    qe::Log::SetStderrEnabled(false);
    qe::Log::SetFileEnabled(false);
    static bool folders = false;
    if (folders) return;
    folders = true;
    // Own per-user folders, so no preference of the machine changes what the start-up does.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("qm_bench_start_" + std::to_string(::getpid()));
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    qe::Resources::SetRoot(QM_TEST_DATA_DIR);
    qm::Compose();
}

void BM_DataRead(benchmark::State& state) {
    Quiet();
    for (auto _ : state) {
        Libraries::LClass::Init();
        qe::Task system = Libraries::LSys::Init(nullptr);
        qe::Task::RunToEnd(system);
        qe::Task game = Libraries::L::Init();
        qe::Task::RunToEnd(game);
        benchmark::DoNotOptimize(Libraries::L::b.get());
    }
}
BENCHMARK(BM_DataRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_StartupToMenu(benchmark::State& state) {
    Quiet();
    int64_t frames = 0, drawn = 0;
    for (auto _ : state) {
        qe::App::Reset();
        qe::App& app = qe::App::Get();
        qe::AppOptions options;
        options.backend = qe::AppOptions::BackendKind::Sdl;
        options.offscreen = true;
        options.softwareRenderer = true;
        options.audio = false;
        if (!app.Start(options)) {
            state.SkipWithError("no offscreen SDL window");
            return;
        }
        UI::RegisterScenes(app);
        app.LoadSceneNow(0);
        UI::StartGame* start = app.FindComponent<UI::StartGame>();
        for (int i = 0; i < 5000 && start && !start->Ready(); ++i) app.Frame();
        if (!start || !start->Ready()) {
            state.SkipWithError("the title menu did not come");
            return;
        }
        frames = app.FrameCount();
        drawn = app.DrawnFrameCount();
        state.PauseTiming();
        app.Shutdown();
        state.ResumeTiming();
    }
    state.counters["frames"] = double(frames);
    state.counters["drawn"] = double(drawn);
}
BENCHMARK(BM_StartupToMenu)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
