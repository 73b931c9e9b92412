/*
 * Loads the real game data, builds a built-in map in an offscreen app and saves a screenshot of
 * it. Libraries come first, then the app, then the map context, and only then the GameMap, since
 * each stage uses the ones before it. On the finished map the test lays a road along a found path,
 * fills two players' frontier overlays and starts an animation. It then checks the scene objects
 * and the picture file, and takes the global state down again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "MapFixture.h"
#include "engine/App.h"
#include "engine/Prefs.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/LoadingScreen.h"
#include "map/CircleGenerator.h"
#include "map/EngineTileLayers.h"
#include "map/GameMap.h"
#include "map/MapOverlay.h"
#include "support/OffscreenApp.h"
#include "support/PictureDir.h"

namespace {

using Libraries::L;
using Libraries::LSys;

// A built-in map drawn offscreen through the engine into $QM_TEST_PICTURES (map-<id>.png): autotiled
// terrain, a road, the frontier overlay of two players and the border, to be judged by eye. The test
// itself checks what was drawn.
TEST(MapPicture, DrawsABuiltInMapOffscreen) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the video driver's own allocations read as leaks";
#endif
    // The process id keeps runs going on at the same time out of each other's folders.
    auto home = std::filesystem::temp_directory_path() / ("qm_map_picture_" + std::to_string(::getpid()));
    // The variables must be set before Prefs::Reload below, so that the user's own settings are
    // neither read nor changed.
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        ::setenv(var, (home / var).c_str(), 1);
    qe::Prefs::Reload();
    qe::Log::SetStderrEnabled(false);
    qe::Resources::SetRoot(QM_TEST_DATA_DIR);
    Libraries::LClass::Init();
    UI::LoadingScreen screen;
    qe::Task sys = LSys::Init(&screen);
    qe::Task::RunToEnd(sys);
    qe::Task game = L::Init();
    qe::Task::RunToEnd(game);

    qe::App* started = qmtest::StartOffscreenApp(1088, 832);
    if (!started) GTEST_SKIP() << "no offscreen video driver";
    qe::App& app = *started;
    qmtest::PictureDir pictures;

    Maps::GameMapData data;
    data.id = "island";
    // TestWorld derives red from id / 10, which makes player 0 black and player 1 nearly so.
    // Judging the frontiers by eye needs two clearly different colours.
    struct ColouredWorld : MapTest::TestWorld {
        Maps::Color PlayerColor(int id) const override {
            return id == 0 ? Maps::Color::FromHex("#c83a2e") : Maps::Color::FromHex("#3a6ed0");
        }
    } world;
    Maps::MapOverlay north, south;
    // The position in this list is the player id, so north is player 0, also the active one, and
    // south is player 1.
    world.players = {&north, &south};
    world.active = 0;
    Maps::MapContext::SetData(&data);
    qe::ScopedSeam worldSeam(Maps::MapContext::WorldSeam(), &world);

    qe::SceneObject& root = app.Root();
    qe::SceneObject& cam = root.AddChild("MainCamera");
    auto& camera = cam.AddComponent<qe::Camera>();
    camera.orthographicSize = 13;
    camera.background = qe::Color::Rgba8(20, 24, 40);
    cam.transform.position = {16, 12};
    qe::SceneObject& mapObject = root.AddChild("GameMap");
    Maps::EngineTileLayerFactory factory(mapObject);
    {
        Maps::GameMap map(&factory);
        qe::Task build = map.CreateMap();
        qe::Task::RunToEnd(build);
        ASSERT_EQ(data.width, 32);

        // A road between two towns, laid along the path a walker takes.
        auto& paths = map.PathFinding(data.standard);
        Tools::KVector from(7, 12, data.standard), to(21, 6, data.standard);
        auto path = paths.Path(0, "walk", from, to);
        ASSERT_FALSE(path.empty());
        auto& improvements = *L::b->improvements;
        // Roads join only with their four neighbours, so a diagonal step goes round a corner.
        Tools::KVector at = from;
        improvements.Set("way", at);
        for (auto& p : path) {
            // A step from (7,12) to (8,11) changes both coordinates, so (8,12) gets a road first
            // and links the two. This relies on "at" still holding the previous field.
            if (p.x != at.x && p.y != at.y) improvements.Set("way", {p.x, at.y, data.standard});
            at = {p.x, p.y, data.standard};
            improvements.Set("way", at);
        }

        for (auto& p : UI::CircleGenerator::Gen(from, 9)) north.Add("frontier", p, 1);
        for (auto& p : UI::CircleGenerator::Gen(to, 7)) south.Add("frontier", p, 2);
        north.ViewOverlay("frontier");
        factory.ShowAnimations();
        L::b->animations->Create("sparkle", to);

        app.Frame();
        app.Frame();
        qe::SceneObject* units = mapObject.FindPath("level " + std::to_string(data.standard) + "/Units");
        ASSERT_NE(units, nullptr);
        EXPECT_EQ(units->ChildCount(), 1u) << "the animation stands on its level";
        std::filesystem::path out = pictures / "map-island.png";
        ASSERT_TRUE(app.SaveScreenshot(out.string()));
        EXPECT_GT(std::filesystem::file_size(out), 10000u);
        auto& level = map.Level(data.standard);
        // The overlay layer is addressed with two cells per field on each axis, so field (7,12) is
        // looked up at cell (14,24).
        EXPECT_GT(level.overlay->Layer().GetCell(2 * from.x, 2 * from.y) != nullptr, 0);
        EXPECT_TRUE(mapObject.Find("level " + std::to_string(data.standard))->ActiveSelf());
        // Enough further frames for the animation to play out and remove its object from Units.
        for (int i = 0; i < 60; ++i) app.Frame();
        EXPECT_EQ(units->ChildCount(), 0u) << "gone after its last picture";
    }
    // The context lets go of the local data and world before they leave scope, and the temporary
    // home is deleted last.
    Maps::MapContext::Reset();
    qe::App::Reset();
    L::b.reset();
    LSys::tem.reset();
    std::filesystem::remove_all(home);
}

}  // namespace
