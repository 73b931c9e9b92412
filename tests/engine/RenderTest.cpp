/*
 * Checks cameras, tile maps, draw order, sprites and text wrapping on a headless app, whose
 * backend can record draw calls for the tests to inspect. A test builds objects below app.Root(),
 * runs a frame, and then reads the recorded draws, counters or names. World y points up and screen
 * y down. A camera of size 11.25 shows 22.5 units over 720 pixels, hence the 32 pixels per unit
 * behind the expected numbers.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/TileMap.h"
#include "support/HeadlessApp.h"

using qe::Vec2;

namespace {

// The start of a PNG: enough for the headless backend, which reads only the size.
std::string PngHeader(int w, int h) {
    // The explicit length of 16 keeps the zero bytes: 8 of signature, 4 of chunk length and the 4
    // letters IHDR.
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Width and height follow as four bytes each, highest byte first, so 64 becomes 00 00 00 40.
    for (int v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s.push_back(char((v >> shift) & 0xff));
    // Five more bytes fill up the 13 that an IHDR chunk holds.
    return s + std::string(5, '\0');
}

void Write(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

qe::Camera& AddCamera(qe::SceneObject& root, Vec2 at, float size) {
    auto& o = root.AddChild("MainCamera");
    o.transform.position = at;
    auto& cam = o.AddComponent<qe::Camera>();
    // Half the height of the view in world units; the width follows from the shape of the screen.
    cam.orthographicSize = size;
    return cam;
}

qe::TilePtr WhiteTile() {
    auto t = std::make_shared<qe::Tile>();
    t->sprite = qe::Sprites::White(32);
    return t;
}

}  // namespace

TEST(RenderCamera, ConvertsBetweenScreenAndWorld) {
    qmtest::HeadlessApp app;                             // 1280 x 720
    auto& cam = AddCamera(app.Root(), {10, 5}, 11.25f);  // 32 pixels per unit
    struct Case {
        Vec2 screen, world;
    } cases[] = {
        {{640, 360}, {10, 5}},        // centre
        {{0, 0}, {-10, 16.25f}},      // top left
        {{1280, 720}, {30, -6.25f}},  // bottom right
        {{672, 328}, {11, 6}},        // one field right and up
    };
    for (auto& c : cases) {
        // For the top left corner, 640 / 32 = 20 units left of 10 gives -10, and 360 / 32 = 11.25
        // units above 5 gives 16.25.
        Vec2 w = cam.ScreenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.screen.x << "," << c.screen.y;
        // Starts from the expected world point rather than from w, so errors in the two directions
        // cannot cancel out.
        Vec2 back = cam.WorldToScreen(c.world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    }
    // Here y counts from the bottom edge, so 0 is the lowest line: 5 - 11.25 = -6.25.
    Vec2 fromBottom = cam.ScreenBottomLeftToWorld({640, 0});
    EXPECT_NEAR(fromBottom.y, -6.25f, 1e-4);
    qe::RectF view = cam.ViewRect();
    EXPECT_NEAR(view.x, -10, 1e-4);
    EXPECT_NEAR(view.h, 22.5f, 1e-4);
}

TEST(RenderTileMap, DrawsOnlyTheCellsInView) {
    qmtest::HeadlessApp app;
    // Switched on before the frame runs, so that its draws are recorded.
    app.Backend().SetRecordDraws(true);
    // 1280 x 720 at 32 pixels per unit: 40 x 22.5 fields, centred on (0, 0).
    AddCamera(app.Root(), {0, 0}, 11.25f);
    auto& map = app.Root().AddChild("Ground").AddComponent<qe::TileMap>();
    qe::TilePtr tile = WhiteTile();
    // Fills 256 x 256 cells, far more than the 960 that fit the view.
    for (int y = -128; y < 128; ++y)
        for (int x = -128; x < 128; ++x) map.SetTile({x, y}, tile);
    app.Frames(1);
    // x from -20 to 19, y from -12 to 11 (the half fields at the top and bottom count).
    EXPECT_EQ(map.LastDrawnCells(), 40 * 24);
    EXPECT_EQ(app.Backend().LastFrameStats().textures, 40 * 24);
    for (auto& d : app.Backend().Draws()) {
        // Cells cut by the screen edge pass as well; only one lying wholly outside would fail.
        EXPECT_TRUE(d.rect.Overlaps({0, 0, 1280, 720})) << d.rect.x << "," << d.rect.y;
        EXPECT_FLOAT_EQ(d.rect.w, 32);
    }

    // Far from the map nothing is drawn; a cleared cell is not drawn either.
    app.App().Find("MainCamera")->transform.position = {1000, 1000};
    app.Frames(1);
    EXPECT_EQ(map.LastDrawnCells(), 0);
    // The camera sits on the middle of the map's lowest left cell. The view ends at x = -127.5 +
    // 20 = -107.5 and y = -127.5 + 11.25 = -116.25, so 21 columns and 12 rows of the map are
    // visible.
    app.App().Find("MainCamera")->transform.position = {-128 + 0.5f, -128 + 0.5f};
    map.ClearTile({-128, -128});
    app.Frames(1);
    EXPECT_EQ(map.LastDrawnCells(), 21 * 12 - 1);  // x -128..-108, y -128..-117
}

TEST(RenderTileMap, SetClearAndBounds) {
    qmtest::HeadlessApp app;
    auto& map = app.Root().AddChild("m").AddComponent<qe::TileMap>();
    qe::TilePtr tile = WhiteTile();
    map.SetTile({-20, 3}, tile);
    map.SetTile({5, -7}, tile);
    // Setting an occupied cell again replaces its tile and does not raise the count.
    map.SetTile({5, -7}, tile);
    EXPECT_EQ(map.TileCount(), 2u);
    // Position and size in cells, both ends included: x from -20 to 5 is 26 wide, y from -7 to 3
    // is 11 high.
    EXPECT_EQ(map.UsedBounds(), (qe::RectI{-20, -7, 26, 11}));
    map.ClearTile({-20, 3});
    // Clearing a cell that was never set changes nothing.
    map.ClearTile({100, 100});
    EXPECT_EQ(map.TileCount(), 1u);
    EXPECT_EQ(map.UsedBounds(), (qe::RectI{5, -7, 1, 1}));
    EXPECT_EQ(map.GetTile({5, -7}), tile);
    EXPECT_EQ(map.GetTile({-20, 3}), nullptr);
    // Rounds down rather than towards zero, so -0.5 belongs to cell -1.
    EXPECT_EQ(map.WorldToCell({-0.5f, 2.99f}), (qe::Vec2i{-1, 2}));
}

TEST(RenderOrder, LayersThenOrderThenSceneOrderThenScreenDrawers) {
    struct Named : qe::WorldRenderer {
        std::vector<std::string>* out;
        void DrawWorld(const qe::WorldView&) override { out->push_back(Object().Name()); }
    };
    struct Overlay : qe::ScreenDrawer {
        std::vector<std::string>* out;
        void DrawScreen(qe::Backend&) override { out->push_back(Object().Name()); }
    };
    // Declared before the app so that it outlives the objects holding a pointer to it.
    std::vector<std::string> order;
    qmtest::HeadlessApp app;
    // The order of this list is the drawing order and outranks sortingOrder, so "fog" with -5
    // still comes after "units" with 10.
    qe::SortingLayers::Define({"Default", "Ground", "Fog"});
    AddCamera(app.Root(), {0, 0}, 5);
    auto add = [&](const char* name, const char* layer, int sortOrder) {
        auto& r = app.Root().AddChild(name).AddComponent<Named>();
        r.out = &order;
        r.sortingLayer = layer;
        r.sortingOrder = sortOrder;
        return &r;
    };
    add("fog", "Fog", -5);
    add("ground2", "Ground", 2);
    add("ground1a", "Ground", 1);
    // Same layer and same order as "ground1a", so the place in the scene decides.
    add("ground1b", "Ground", 1);
    add("units", "Default", 10);
    // An inactive object is not drawn, so its name must be missing from the list.
    add("hidden", "Default", 0)->Object().SetActive(false);
    app.Root().AddChild("ui").AddComponent<Overlay>().out = &order;
    app.Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"units", "ground1a", "ground1b", "ground2", "fog", "ui"}));
}

TEST(RenderSprites, LoadsPicturesAndSheetsByResourcePath) {
    qmtest::HeadlessApp app;
    auto root = app.TempDir() / "res";
    Write(root / "Icons/logo.png", PngHeader(64, 48));
    Write(root / "Icons/units.png", PngHeader(96, 32));
    Write(root / "Icons/units.txt", "# name x y w h\n"
                                    "knight 0 0 32 32\r\n"
                                    "\n"
                                    "archer 32 0 32 32\n"
                                    "archer 64 0 32 32\n"
                                    "broken 1 2 3\n"
                                    "giant 80 0 32 32\n");
    qe::Resources::SetRoot(root);

    qe::SpritePtr logo = qe::Sprites::Load("Icons/logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->PixelSize(), (qe::Vec2i{64, 48}));
    // At 32 pixels per unit, 64 x 48 pixels make 2 x 1.5 units.
    EXPECT_EQ(logo->WorldSize(), (Vec2{2, 1.5f}));
    EXPECT_EQ(qe::Sprites::Load("Icons/logo"), logo);  // cached
    EXPECT_EQ(qe::Sprites::Load("Icons/missing"), nullptr);
    EXPECT_EQ(qe::Sprites::Load("../escape"), nullptr);

    auto sheet = qe::Sprites::LoadSheet("Icons/units");
    ASSERT_NE(sheet, nullptr);
    // The knight, two archers and the giant; the incomplete record is left out.
    EXPECT_EQ(sheet->All().size(), 4u);
    EXPECT_EQ(sheet->CountNamed("archer"), 2);
    EXPECT_EQ(sheet->Get("knight")->rect, (qe::RectI{0, 0, 32, 32}));
    // Clamped to the picture, with a warning naming the file and line.
    EXPECT_EQ(sheet->Get("giant")->rect, (qe::RectI{80, 0, 16, 32}));
    EXPECT_TRUE(app.Logged("Icons/units:6", qe::LogLevel::Warning));
    EXPECT_TRUE(app.Logged("Icons/units:7", qe::LogLevel::Warning));
    EXPECT_EQ(qe::Sprites::LoadSheet("Icons/logo"), nullptr);  // no rect list
}

TEST(RenderSprites, SpriteRendererPlacesThePivotOnThePosition) {
    qmtest::HeadlessApp app;
    app.Backend().SetRecordDraws(true);
    AddCamera(app.Root(), {0, 0}, 11.25f);
    auto& o = app.Root().AddChild("unit");
    o.transform.position = {1, 1};
    auto& r = o.AddComponent<qe::SpriteRenderer>();
    r.sprite = qe::Sprites::White(32);
    r.color = {1, 0, 0, 0.5f};
    app.Frames(1);
    ASSERT_EQ(app.Backend().Draws().size(), 1u);
    const auto& d = app.Backend().Draws()[0];
    // The point (1, 1) lies at screen (672, 328). The pivot is the middle of the sprite, so the
    // rectangle starts 16 pixels further left and up.
    EXPECT_EQ(d.rect, (qe::RectF{656, 312, 32, 32}));
    EXPECT_EQ(d.color, r.color);
}

TEST(RenderText, WrapsAtSpacesAndInsideOverlongWords) {
    qmtest::HeadlessApp app;  // headless: 8 pixels per code point at size 16
    auto& b = app.Backend();
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 0, {"one two three"}}, {"one two three", 64, {"one two", "three"}},
        {"abcdefghij", 40, {"abcde", "fghij"}},  {"a\n\nb", 100, {"a", "", "b"}},
        {"größer als", 48, {"größer", "als"}},
    };
    // Width 64 holds 8 characters: "one two" takes 7 and " three" no longer fits. Width 40 cuts
    // the long word after 5, and width 0 turns wrapping off. Code points are counted, not bytes,
    // so "größer" just fits into 48.
    for (auto& c : cases) EXPECT_EQ(qe::WrapText(b, qe::BodyFont, 16, c.text, c.width), c.lines) << c.text;
    // The widest line, "one two", is 7 x 8 = 56 wide, and the two lines are 20 high each.
    EXPECT_EQ(qe::MeasureWrapped(b, qe::BodyFont, 16, "one two three", 64), (Vec2{56, 40}));
}
