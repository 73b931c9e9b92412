// An endless game of two players opened in the game scene, offscreen as --play-endless runs it,
// until its first turn can be played: map build, chests, fog and the loading lines' frames.
// The map is the built-in continent repeated to 64x48, 128x96 and 256x192 (4x the fields a step),
// read from a mod folder like any added map.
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
#include "library/LBase.h"
#include "library/maps/DataMap.h"
#include "ui/map/GameSceneBuilder.h"
#include "ui/start/Scenes.h"
#include "world/GameMgmt.h"

namespace {

namespace fs = std::filesystem;

fs::path Root() { return fs::temp_directory_path() / ("qm_bench_endless_" + std::to_string(::getpid())); }

// The layer `name` of the continent, repeated (or cut) to w x h fields.
void WriteLayer(const std::string& name, int w, int h, const fs::path& file) {
    auto text = qe::Resources::Text("Maps/continent/" + name);
    auto rows = Libraries::Maps::ParseLayer(text.value_or(""), name);
    std::ofstream out(file);
    for (int y = 0; y < h; ++y) {
        const auto& row = rows[static_cast<size_t>(y) % rows.size()];
        for (int x = 0; x < w; ++x) out << (x ? "," : "") << row[static_cast<size_t>(x) % row.size()];
        out << "\n";
    }
}

void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    qe::Log::SetStderrEnabled(false);
    qe::Log::SetFileEnabled(false);
    fs::path root = Root();
    // Own per-user folders, so no preference of the machine changes what the start does.
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    qe::Resources::SetRoot(QM_TEST_DATA_DIR);
    qm::Compose();
    fs::path mod = root / "mod";
    std::ostringstream csv;
    csv << "id,file,author,level,width,height,icon,category\n";
    for (int w : {64, 128, 256}) {
        int h = w * 3 / 4;
        std::string id = "bench" + std::to_string(w);
        fs::create_directories(mod / id);
        for (const char* layer : {"ground0", "ground1", "deep0"}) WriteLayer(layer, w, h, mod / id / (std::string(layer) + ".csv"));
        fs::copy_file(fs::path(QM_TEST_DATA_DIR) / "Maps/continent/map.ini", mod / id / "map.ini",
                      fs::copy_options::overwrite_existing);
        csv << id << "," << id << "/map.ini,Bench,x," << w << "," << h << ",!Icons/base:map,large\n";
    }
    std::ofstream(mod / "map.csv") << csv.str();
    std::ofstream(mod / "system.txt") << "map=map.csv\n";
    Libraries::LBase::CommandLineMods().push_back(mod.string());
}

void BM_PlayEndlessToFirstTurn(benchmark::State& state) {
    Setup();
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
        app.RegisterScene(2, UI::GameSceneBuilder::Build);
        Game::GameMgmt::startConfig = Game::TwoPlayerEndless("bench" + std::to_string(state.range(0)), "bench");
        app.LoadSceneNow(2);
        UI::GameScene* scene = app.FindComponent<UI::GameScene>();
        for (int i = 0; i < 20000 && scene && !scene->Ready(); ++i) app.Frame();
        if (!scene || !scene->Ready()) {
            state.SkipWithError("the first turn did not come");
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
    state.counters["fields"] = double(state.range(0) * state.range(0) * 3 / 4);
}
BENCHMARK(BM_PlayEndlessToFirstTurn)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
