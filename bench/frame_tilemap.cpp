// One offscreen frame of a large map: four stacked 256 x 256 tile maps at 1280 x 720 with SDL's
// software renderer, the way --screenshot draws. Only the cells in view should cost anything.
// Beside it, with 2,000 units on the map: a frame where nothing changes (not drawn: it must cost a
// small part of a drawn one) and a frame where the units walk through their pictures.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/App.h"
#include "engine/Redraw.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/TileMap.h"

namespace {

// A 32 x 32 picture: opaque ground, or an overlay with a transparent rim like trees and roads.
qe::TilePtr MakeTile(uint8_t r, uint8_t g, uint8_t b, bool overlay) {
    std::vector<uint8_t> px(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &px[(y * 32 + x) * 4];
            bool inside = !overlay || ((x - 16) * (x - 16) + (y - 16) * (y - 16) < 120);
            p[0] = r, p[1] = uint8_t(g + (x ^ y) % 16), p[2] = b, p[3] = inside ? 255 : 0;
        }
    auto tile = std::make_shared<qe::Tile>();
    tile->sprite = qe::Sprites::FromPixels(32, 32, px);
    return tile;
}

bool animate = false;

// A unit's view: shows the next of its pictures every sixth frame while the units walk.
struct Walker : qe::Component {
    std::vector<qe::SpritePtr>* pictures = nullptr;
    int count = 0, shown = 0;
    void Update() override {
        if (!animate || ++count < 6) return;
        count = 0;
        shown = (shown + 1) % int(pictures->size());
        Object().GetComponent<qe::SpriteRenderer>()->sprite = (*pictures)[size_t(shown)];
        qe::RequestRedraw();
    }
};

bool SetUpScene() {
    static bool ready = false;
    if (ready) return true;
    qe::Resources::SetRoot(QM_TEST_DATA_DIR);
    qe::App& app = qe::App::Get();
    if (!app.Start(qe::AppOptions::Offscreen())) return false;
    app.RegisterScene(2, [](qe::SceneObject& root) {
        auto& cam = root.AddChild("MainCamera").AddComponent<qe::Camera>();
        cam.orthographicSize = 11.25f;  // 32 pixels per field
        cam.Object().transform.position = {128, 128};
        std::vector<qe::TilePtr> tiles[4] = {
            {MakeTile(60, 130, 50, false), MakeTile(40, 80, 160, false), MakeTile(140, 120, 70, false)},
            {MakeTile(30, 90, 30, true), MakeTile(120, 100, 60, true)},
            {MakeTile(200, 200, 200, true)},
            {MakeTile(0, 0, 0, true)},
        };
        for (int layer = 0; layer < 4; ++layer) {
            auto& map = root.AddChild("Layer" + std::to_string(layer)).AddComponent<qe::TileMap>();
            map.sortingOrder = layer;
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x) {
                    // Ground everywhere, the upper layers on part of the fields, like a real map.
                    unsigned h = unsigned(x) * 73856093u ^ unsigned(y) * 19349663u ^ unsigned(layer) * 83492791u;
                    if (layer == 0 || h % 4 < unsigned(4 - layer))
                        map.SetTile({x, y}, tiles[layer][h % tiles[layer].size()]);
                }
        }
        static std::vector<qe::SpritePtr> pictures;
        for (int i = 0; i < 4; ++i)
            pictures.push_back(MakeTile(uint8_t(200 - 40 * i), 60, uint8_t(40 * i), true)->sprite);
        auto& units = root.AddChild("Units");
        for (int i = 0; i < 2000; ++i) {
            auto& unit = units.AddChild("Unit");
            // Spread over the fields around the view, a fifth of them on screen.
            unit.transform.position = {80.0f + float(i * 7 % 90) + 0.5f, 80.0f + float(i * 13 % 50) + 0.5f};
            auto& r = unit.AddComponent<qe::SpriteRenderer>();
            r.sortingOrder = 10;
            r.sprite = pictures[size_t(i) % 4];
            auto& w = unit.AddComponent<Walker>();
            w.pictures = &pictures;
            w.count = i % 6;
        }
    });
    app.LoadSceneNow(2);
    ready = true;
    return true;
}

void BM_FrameTileMapStack(benchmark::State& state) {
    if (!SetUpScene()) {
        state.SkipWithError("no offscreen SDL window");
        return;
    }
    qe::App& app = qe::App::Get();
    qe::SceneObject* cam = app.Find("MainCamera");
    app.Find("Units")->SetActive(false);
    int i = 0;
    for (auto _ : state) {
        // Pan a little each frame, so the drawn cells change as in play.
        cam->transform.position = {100.0f + float(i % 50), 100.0f + float((i / 50) % 50)};
        app.Frame();
        ++i;
    }
    state.counters["textures"] = app.GetBackend().LastFrameStats().textures;
}
BENCHMARK(BM_FrameTileMapStack)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void StillFrames(benchmark::State& state, bool walking) {
    if (!SetUpScene()) {
        state.SkipWithError("no offscreen SDL window");
        return;
    }
    qe::App& app = qe::App::Get();
    app.Find("MainCamera")->transform.position = {120, 110};
    app.Find("Units")->SetActive(true);
    animate = walking;
    for (int i = 0; i < 3; ++i) app.Frame();
    int64_t drawn = app.DrawnFrameCount();
    for (auto _ : state) app.Frame();
    state.counters["drawn"] =
        benchmark::Counter(double(app.DrawnFrameCount() - drawn), benchmark::Counter::kAvgIterations);
    animate = false;
}

void BM_FrameIdle(benchmark::State& state) { StillFrames(state, false); }
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FrameAnimatedUnits(benchmark::State& state) { StillFrames(state, true); }
BENCHMARK(BM_FrameAnimatedUnits)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
