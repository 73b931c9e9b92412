// Stands in for the game until it defines qm::Game(): a title text over a small tile map, so that
// --screenshot shows the engine drawing both.
#include <cmath>

#include "app/GameEntry.h"
#include "engine/App.h"
#include "engine/Render.h"
#include "engine/TileMap.h"
#include "world/WorldEntry.h"

namespace {

// The band scales with the screen, the text offsets are fixed pixels. At 720 lines the band runs
// from 144 to about 302, the title box starts at 152 and the second line at 244, so both lie
// inside it.
class PlaceholderTitle : public qe::ScreenDrawer {
public:
    void DrawScreen(qe::Backend& b) override {
        qe::Vec2i screen = b.ScreenSize();
        qe::RectF band{0, screen.y * 0.2f, float(screen.x), screen.y * 0.22f};
        b.FillRect(band, {0, 0, 0, 0.55f});
        qe::DrawWrapped(b, qe::TitleFont, 72, "Quellmark", {0, band.y + 8, float(screen.x), 90}, {1, 0.9f, 0.6f, 1},
                        qe::TextAlign::Center);
        qe::DrawWrapped(b, qe::BodyFont, 20, "A turn-based fantasy strategy game", {0, band.y + 100, float(screen.x), 30},
                        qe::Color::White(), qe::TextAlign::Center);
    }
};

// Returns a 32x32 tile in four-byte RGBA, fully opaque, with a faint check pattern and, if rim is
// set, a darker border one pixel wide.
qe::TilePtr SolidTile(qe::Color c, bool rim) {
    std::vector<uint8_t> px(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool edge = rim && (x == 0 || y == 0 || x == 31 || y == 31);
            // Squares of 4x4 pixels alternate between full and 85% brightness: x=5, y=0 gives 1+0,
            // odd, so 0.85; x=8 gives 2, so 1.0. An edge pixel ignores the pattern.
            float shade = edge ? 0.6f : 1.0f - 0.15f * float((x / 4 + y / 4) % 2);
            // Rows lie one after another: x=2, y=1 starts at byte (32+2)*4 = 136 of 4096.
            uint8_t* p = &px[(y * 32 + x) * 4];
            p[0] = uint8_t(255 * c.r * shade), p[1] = uint8_t(255 * c.g * shade), p[2] = uint8_t(255 * c.b * shade), p[3] = 255;
        }
    auto tile = std::make_shared<qe::Tile>();
    tile->sprite = qe::Sprites::FromPixels(32, 32, px);
    return tile;
}

void BuildPlaceholder(qe::SceneObject& root) {
    auto& cameraObject = root.AddChild("MainCamera");
    auto& camera = cameraObject.AddComponent<qe::Camera>();
    camera.orthographicSize = 11.25f;  // 32 pixels per field at 720 lines
    camera.background = qe::Color::Rgba8(20, 24, 40);

    qe::TilePtr grass = SolidTile(qe::Color::Rgba8(70, 140, 60), false);
    qe::TilePtr water = SolidTile(qe::Color::Rgba8(40, 80, 160), false);
    qe::TilePtr hill = SolidTile(qe::Color::Rgba8(150, 120, 70), true);
    auto& ground = root.AddChild("Ground").AddComponent<qe::TileMap>();
    auto& marks = root.AddChild("Marks").AddComponent<qe::TileMap>();
    // Above the ground's order, so that the hills are drawn over grass and water.
    marks.sortingOrder = 1;
    for (int y = -12; y < 12; ++y)
        for (int x = -21; x < 21; ++x) {
            // At the origin d is 0+1 = 1, which stays grass; at x=4, y=0 it is about 1.99, which
            // is water.
            float d = std::sin(x * 0.35f) + std::cos(y * 0.5f);
            ground.SetTile({x, y}, d > 1.1f ? water : grass);
            // Puts a hill on every eleventh field of a row: (0,0) and (1,2), where 7+26 = 33.
            // Negative sums work too, as only a remainder of 0 counts.
            if ((x * 7 + y * 13) % 11 == 0) marks.SetTile({x, y}, hill);
        }
    root.AddChild("Title").AddComponent<PlaceholderTitle>();
}

}  // namespace

namespace qm {

// A weak symbol gives way at link time to an ordinary definition of qm::Game(). This entry leaves
// startFailed empty, which main tests for before calling it.
__attribute__((weak)) GameEntry Game() {
    GameEntry entry;
    // Starts of a game without the menus, until the title scene exists.
    entry.flags = ::Game::WorldFlags();
    entry.beforeStart = ::Game::RunWorldFlags;
    entry.registerScenes = [](qe::App& app, const CommandLine&) {
        app.RegisterScene(0, BuildPlaceholder);
        return 0;
    };
    return entry;
}

}  // namespace qm
