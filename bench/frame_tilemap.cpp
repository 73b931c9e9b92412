// One offscreen frame of a large map: four stacked 256 x 256 tile maps at 1280 x 720 with SDL's
// software renderer, the way --screenshot draws. Only the cells in view should cost anything.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/App.h"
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

bool SetUpScene() {
    static bool ready = false;
    if (ready) return true;
    qe::Resources::SetRoot(QM_TEST_DATA_DIR);
    qe::AppOptions options;
    options.backend = qe::AppOptions::BackendKind::Sdl;
    options.window.width = 1280;
    options.window.height = 720;
    options.offscreen = true;
    options.softwareRenderer = true;
    options.audio = false;
    qe::App& app = qe::App::Get();
    if (!app.Start(options)) return false;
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
                    if (layer == 0 || h % 4 < unsigned(4 - layer)) map.SetTile({x, y}, tiles[layer][h % tiles[layer].size()]);
                }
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

}  // namespace
