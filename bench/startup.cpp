// Start-up to a clickable title menu, offscreen with the software renderer as --screenshot runs it,
// beside its reference: the bare read of both libraries that --check-data does, in the same run.
// The start-up must stay within a small multiple of the read: its frames are the loading screen's.
// Beside it, an endless game opened in the game scene as --play-endless does, until its first turn
// can be played (map build, chests, fog and the loading lines' frames), on the built-in continent
// repeated to 64x48, 128x96 and 256x192 (4x the fields a step) and read from a mod folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/Compose.h"
#include "app/WorldEntry.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "library/L.h"
#include "library/LBase.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/maps/DataMap.h"
#include "ui/map/GameSceneBuilder.h"
#include "ui/start/Scenes.h"
#include "ui/start/StartGame.h"
#include "world/GameMgmt.h"

namespace {

void Quiet() {
    qe::Log::SetStderrEnabled(false);
    qe::Log::SetFileEnabled(false);
    static bool folders = false;
    if (folders) return;
    folders = true;
    // Own per-user folders, so no preference of the machine changes what the start-up does.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("qm_bench_start_" + std::to_string(::getpid()));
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

// A fresh app drawing offscreen in software, as --screenshot starts it; false (and the benchmark
// skipped) without an offscreen window.
bool StartOffscreen(benchmark::State& state) {
    qe::App::Reset();
    if (qe::App::Get().Start(qe::AppOptions::Offscreen())) return true;
    state.SkipWithError("no offscreen SDL window");
    return false;
}

void BM_StartupToMenu(benchmark::State& state) {
    Quiet();
    int64_t frames = 0, drawn = 0;
    for (auto _ : state) {
        if (!StartOffscreen(state)) return;
        qe::App& app = qe::App::Get();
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

// The layer `name` of the continent, repeated (or cut) to w x h fields.
void WriteLayer(const std::string& name, int w, int h, const std::filesystem::path& file) {
    auto text = qe::Resources::Text("Maps/continent/" + name);
    auto rows = Libraries::Maps::ParseLayer(text.value_or(""), name);
    std::ofstream out(file);
    for (int y = 0; y < h; ++y) {
        const auto& row = rows[static_cast<size_t>(y) % rows.size()];
        for (int x = 0; x < w; ++x) out << (x ? "," : "") << row[static_cast<size_t>(x) % row.size()];
        out << "\n";
    }
}

// The mod holding the three maps, written on the first call.
std::string MapsMod() {
    namespace fs = std::filesystem;
    static fs::path mod = [] {
        fs::path dir = fs::temp_directory_path() / ("qm_bench_endless_" + std::to_string(::getpid()));
        std::ostringstream csv;
        csv << "id,file,author,level,width,height,icon,category\n";
        for (int w : {64, 128, 256}) {
            int h = w * 3 / 4;
            std::string id = "bench" + std::to_string(w);
            fs::create_directories(dir / id);
            for (const char* layer : {"ground0", "ground1", "deep0"})
                WriteLayer(layer, w, h, dir / id / (std::string(layer) + ".csv"));
            fs::copy_file(fs::path(QM_TEST_DATA_DIR) / "Maps/continent/map.ini", dir / id / "map.ini",
                          fs::copy_options::overwrite_existing);
            csv << id << "," << id << "/map.ini,Bench,x," << w << "," << h << ",!Icons/base:map,large\n";
        }
        std::ofstream(dir / "map.csv") << csv.str();
        std::ofstream(dir / "system.txt") << "map=map.csv\n";
        return dir;
    }();
    return mod.string();
}

void BM_PlayEndlessToFirstTurn(benchmark::State& state) {
    Quiet();
    // Only this benchmark reads the mod of the maps, so the start-up above reads the data alone.
    auto& mods = Libraries::LBase::CommandLineMods();
    mods.push_back(MapsMod());
    // A system library read before without the mod would lack the maps: the game scene reads it.
    Libraries::LSys::tem.reset();
    int64_t frames = 0, drawn = 0;
    for (auto _ : state) {
        if (!StartOffscreen(state)) break;
        qe::App& app = qe::App::Get();
        UI::RegisterScenes(app);
        app.RegisterScene(2, UI::GameSceneBuilder::Build);
        Game::GameMgmt::startConfig = Game::TwoPlayerEndless("bench" + std::to_string(state.range(0)), "bench");
        app.LoadSceneNow(2);
        UI::GameScene* scene = app.FindComponent<UI::GameScene>();
        for (int i = 0; i < 20000 && scene && !scene->Ready(); ++i) app.Frame();
        if (!scene || !scene->Ready()) {
            state.SkipWithError("the first turn did not come");
            break;
        }
        frames = app.FrameCount();
        drawn = app.DrawnFrameCount();
        state.PauseTiming();
        app.Shutdown();
        state.ResumeTiming();
    }
    mods.pop_back();
    Libraries::LSys::tem.reset();
    state.counters["frames"] = double(frames);
    state.counters["drawn"] = double(drawn);
    state.counters["fields"] = double(state.range(0) * state.range(0) * 3 / 4);
}
BENCHMARK(BM_PlayEndlessToFirstTurn)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
