/*
 * Checks what the interface hands to its painter. A recording painter keeps each fill and text
 * with its place and colour, and the tests search that list instead of comparing pixels. The
 * fixture installs it in the shared UiSystem, builds a canvas at scale 2 on an 800 x 600 screen,
 * and its Draw helper records one fresh frame. Expected positions are therefore in pixels, twice
 * the canvas units. The nine-slice test at the end needs none of this and calls DrawSprite with a
 * small painter of its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fade.h"
#include "engine/ui/Image.h"
#include "engine/ui/LogConsole.h"
#include "engine/ui/Widgets.h"

namespace {

using namespace qe::ui;

// Keeps what was drawn, measuring like the default painter.
struct RecordingPainter : MeasuringPainter {
    struct Call {
        std::string text;  // empty for fills
        Rect rect;
        Color color;
    };
    std::vector<Call> calls;
    void Fill(const Rect& r, Color c) override { calls.push_back({"", r, c}); }
    // Text comes with a point and no size, so the recorded rectangle is 0 by 0 and only its
    // position means anything. The string is copied because the record outlives the view.
    void Text(std::string_view t, style::Face, float, Color c, Vec2 at) override {
        calls.push_back({std::string(t), {at.x, at.y, 0, 0}, c});
    }
    // Returns the first exact match in drawing order, or null. The pointer leads into calls, so
    // the next Draw makes it invalid.
    const Call* FindText(const std::string& t) const {
        for (auto& c : calls)
            if (c.text == t) return &c;
        return nullptr;
    }
};

struct UiDrawTest : ::testing::Test {
    std::unique_ptr<qe::SceneObject> root = std::make_unique<qe::SceneObject>("root");
    RecordingPainter painter;
    Canvas* canvas = nullptr;

    void SetUp() override {
        UiSystem::Get().Reset();
        UiSystem::Get().SetPainter(&painter);
        UiSystem::Get().SetScreenSize({800, 600});
        canvas = &MakeCanvas(*root, "UICanvas", 2);
    }
    // The painter is a member of the fixture, so UiSystem has to let go of it before the fixture
    // is destroyed.
    void TearDown() override {
        root.reset();
        UiSystem::Get().SetPainter(nullptr);
        UiSystem::Get().Reset();
    }
    void Draw() {
        // Without this, calls of an earlier frame would still be found and a check that something
        // is not drawn could fail.
        painter.calls.clear();
        UiSystem::Get().Layout();
        UiSystem::Get().Draw();
    }
};

TEST_F(UiDrawTest, GroupAlphaMultipliesThroughNestedGroups) {
    Image& window = MakePanel(canvas->Object(), "Window", RectSpec::Centered(200, 100));
    window.Object().AddComponent<CanvasGroup>().alpha = 0.5f;
    qe::SceneObject& inner = MakeObject(window.Object(), "Inner", RectSpec::Fill());
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    Text& t = MakeLabel(inner, "Faded", RectSpec::Fill());
    // The text's own alpha is multiplied by both groups around it: 0.8 * 0.5 * 0.5 = 0.2.
    t.color = WithAlpha(t.color, 0.8f);
    Draw();
    const auto* call = painter.FindText("Faded");
    ASSERT_NE(call, nullptr);
    EXPECT_FLOAT_EQ(call->color.a, 0.8f * 0.25f);
    // Drawn in pixels: the centred 200 x 100 window at scale 2 starts at pixel (200, 200).
    EXPECT_GE(call->rect.x, 200);

    // A fully transparent group must issue no calls at all, rather than calls with alpha 0.
    window.Object().GetComponent<CanvasGroup>()->alpha = 0;
    Draw();
    EXPECT_TRUE(painter.calls.empty());
}

TEST_F(UiDrawTest, FadeReachesItsEndAndSurvivesTheImageGoing) {
    Image& backdrop = MakeBackdrop(canvas->Object(), 0);
    bool ended = false;
    FadeAlpha(backdrop, 0, 0.33f, 10, [&] { ended = true; });
    qe::Tweens::Update(5);
    EXPECT_NEAR(backdrop.color.a, 0.165f, 1e-4);
    // Brings the time to 11 of 10 seconds, so the fade has to stop at 0.33 instead of running on.
    qe::Tweens::Update(6);
    EXPECT_FLOAT_EQ(backdrop.color.a, 0.33f);
    EXPECT_TRUE(ended);

    Image& other = MakeBackdrop(canvas->Object(), 1);
    FadeAlpha(other, 1, 0, 2);
    qe::Tweens::Update(0.5f);
    other.Object().Destroy();
    // Frees the image with 1.5 of its 2 seconds left. The updates that follow have no expectation
    // of their own: they pass if the fade does not touch the freed image. The canvas pointer is
    // dangling from here on.
    root.reset();  // freed while the fade still runs
    qe::Tweens::Update(1);
    qe::Tweens::Update(1);
    // This fixture does not clear tweens by itself, so whatever is left is dropped here before the
    // next test.
    qe::Tweens::CancelAll();
}

TEST_F(UiDrawTest, SwitchedOffButtonLooksDisabled) {
    Button& on = MakeTextButton(canvas->Object(), "Enabled", RectSpec::At({0, 0}, {0, 0}, {0, 0}, {100, 32}));
    Button& off = MakeTextButton(canvas->Object(), "Disabled", RectSpec::At({0, 0}, {0, 0}, {0, 40}, {100, 32}));
    off.interactable = false;
    Draw();
    ASSERT_NE(painter.FindText("Enabled"), nullptr);
    ASSERT_NE(painter.FindText("Disabled"), nullptr);
    EXPECT_EQ(painter.FindText("Enabled")->color, style::TextColor);
    EXPECT_EQ(painter.FindText("Disabled")->color, style::DisabledText);
    // The fill of the body differs too (the first fill inside each button's rectangle).
    auto fillIn = [&](float top) {
        // The button tops are in canvas units and the calls in pixels, hence the factor 2: the
        // first button covers rows 0 to 64, the second 80 to 144.
        for (auto& c : painter.calls)
            if (c.text.empty() && c.rect.y >= top * 2 && c.rect.y < (top + 32) * 2) return c.color;
        return Color{};
    };
    EXPECT_NE(fillIn(0), fillIn(40));
    (void)on;
}

TEST_F(UiDrawTest, WidgetMadeAfterTheFrameLayoutIsPlacedBeforeItIsDrawn) {
    UiSystem::Get().Layout();  // the frame's layout ran; an update then makes a button
    MakeTextButton(canvas->Object(), "Late", RectSpec::At({0, 0}, {0, 0}, {100, 100}, {100, 32}));
    painter.calls.clear();
    // Calls UiSystem directly because the fixture's Draw would run a layout first and hide the
    // case under test. The button at (100, 100) must come out at pixel (200, 200).
    UiSystem::Get().Draw();
    const auto* call = painter.FindText("Late");
    ASSERT_NE(call, nullptr);
    EXPECT_GE(call->rect.x, 200);  // not at the top left corner
    EXPECT_GE(call->rect.y, 200);
}

TEST_F(UiDrawTest, LogConsoleShowsRecentEntriesColouredByLevelOnItsOwnScale) {
    qe::Log::ClearEntries();
    // Hangs on the root beside the game's canvas, with scale 1 of its own.
    LogConsole& console = MakeLogConsole(*root, 1);
    qe::Log::Info("loaded 12 maps");
    qe::Log::Warning("missing icon");
    qe::Log::Error("broken save");
    Draw();
    EXPECT_EQ(painter.FindText("[Info] loaded 12 maps"), nullptr);  // hidden at first
    ASSERT_NE(console.GetCanvas(), nullptr);
    // The entries were logged while the console was hidden, so they must show up once it is
    // switched on.
    console.Object().SetActive(true);  // how the game shows it
    EXPECT_TRUE(console.IsShown());
    Draw();
    auto* info = painter.FindText(std::string("[") + qe::Log::LevelName(qe::LogLevel::Info) + "] loaded 12 maps");
    auto* warn = painter.FindText(std::string("[") + qe::Log::LevelName(qe::LogLevel::Warning) + "] missing icon");
    auto* err = painter.FindText(std::string("[") + qe::Log::LevelName(qe::LogLevel::Error) + "] broken save");
    // All three pointers come from the same Draw, so they are valid together.
    ASSERT_TRUE(info && warn && err);
    EXPECT_EQ(info->color, LogConsole::LevelColor(qe::LogLevel::Info));
    EXPECT_EQ(warn->color, LogConsole::LevelColor(qe::LogLevel::Warning));
    EXPECT_EQ(err->color, LogConsole::LevelColor(qe::LogLevel::Error));
    EXPECT_LT(info->rect.y, err->rect.y);  // newest at the bottom
    // Its own scale: the console canvas is unscaled while the game's canvas is at 2.
    EXPECT_LT(err->rect.y, 300);
}

// A framed picture (4 pixel borders) drawn at interface sizes between whole steps.
TEST(UiNineSlice, BordersGrowByWholeStepsOnWholePixelsAndTileTheBox) {
    struct Pieces : MeasuringPainter {
        std::vector<Rect> drawn;
        void Sprite(const SpriteRef&, const Rect&, const Rect& dst, Color) override { drawn.push_back(dst); }
    } painter;
    auto sprite = std::make_shared<qe::Sprite>();
    sprite->texture = 1;
    sprite->rect = {0, 0, 16, 16};
    SpriteRef frame(sprite);
    for (float& b : frame.border) b = 4;
    struct Case {
        float scale, border;
    };
    // The border grows with the whole part of the scale and is not rounded to the nearest: 1.83
    // still gives 4 pixels, and 2.5 gives 8.
    for (Case c : {Case{1, 4}, Case{1.4f, 4}, Case{1.83f, 4}, Case{2, 8}, Case{2.5f, 8}}) {
        painter.drawn.clear();
        // Fractions on purpose. The edges round to 10 and 112 across and to 21 and 61 down, so the
        // pieces must cover 102 * 40 = 4080 pixels.
        Rect box{10.3f, 20.6f, 101.7f, 40.2f};
        DrawSprite(painter, frame, box, {1, 1, 1, 1}, c.scale);
        // Four corners, four edges and the centre. Even two 8-pixel borders leave room in the box,
        // so no piece is empty.
        ASSERT_EQ(painter.drawn.size(), 9u) << c.scale;
        float area = 0;
        for (const Rect& r : painter.drawn) {
            for (float v : {r.x, r.y, r.w, r.h}) EXPECT_EQ(v, std::round(v)) << c.scale;
            area += r.w * r.h;
        }
        // Both sides of the first piece equal the border, so it has to be a corner.
        EXPECT_EQ(painter.drawn.front().w, c.border) << c.scale;
        EXPECT_EQ(painter.drawn.front().h, c.border) << c.scale;
        // No gap and no overlap: the pieces cover the box rounded to whole pixels once.
        EXPECT_EQ(area, (std::round(box.Right()) - std::round(box.x)) * (std::round(box.Bottom()) - std::round(box.y)));
    }
}

}  // namespace
