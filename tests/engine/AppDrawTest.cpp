#include <gtest/gtest.h>

#include <functional>

#include "engine/App.h"
#include "engine/Redraw.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "engine/ui/Cover.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "support/HeadlessApp.h"

using qe::SceneObject;
using qe::Vec2;

namespace {

struct Counter : qe::Component {
    int updates = 0;
    void Update() override { ++updates; }
};

struct CountingRenderer : qe::WorldRenderer {
    int draws = 0;
    void DrawWorld(const qe::WorldView&) override { ++draws; }
};

qe::Task Steps(int& steps, int total) {
    for (int i = 0; i < total; ++i) {
        ++steps;
        co_yield qe::NextFrame{};
    }
}

// A scene with a camera, a world renderer and a canvas with a label, drawn only when it changes.
struct DrawScene {
    qmtest::HeadlessApp app;
    SceneObject* camera = nullptr;
    CountingRenderer* renderer = nullptr;
    qe::ui::Text* label = nullptr;
    qe::ui::Image* image = nullptr;

    DrawScene() {
        app.App().SetDrawOnlyChanges(true);
        camera = &app.Root().AddChild("MainCamera");
        camera->AddComponent<qe::Camera>();
        renderer = &app.Root().AddChild("World").AddComponent<CountingRenderer>();
        auto& canvas = qe::ui::MakeCanvas(app.Root(), "UICanvas");
        label = &qe::ui::MakeLabel(canvas.Object(), "idle", qe::ui::RectSpec::At({0, 0}, {0, 0}, {0, 0}, {200, 20}));
        image = &qe::ui::MakeObject(canvas.Object(), "Picture", qe::ui::RectSpec::Fill()).AddComponent<qe::ui::Image>();
        Settle();
    }
    // Frames until one is not drawn.
    void Settle() {
        for (int i = 0; i < 5 && (app.Frames(1), app.App().LastFrameDrawn());) ++i;
    }
    // Frames drawn among the next n.
    int Drawn(int n) {
        int64_t before = app.App().DrawnFrameCount();
        app.Frames(n);
        return int(app.App().DrawnFrameCount() - before);
    }
};

TEST(AppDrawing, AFrameIsDrawnOnlyAfterAChangeAndRarelyWhenIdle) {
    DrawScene s;
    ASSERT_FALSE(s.app.App().LastFrameDrawn());
    struct Case {
        const char* change;
        std::function<void(DrawScene&)> make;
    };
    int ticks = 0;
    Case cases[] = {
        {"key", [](DrawScene& d) { d.app.KeyDown(qe::KeyCode::A); }},
        {"pointer",
         [](DrawScene& d) {
             d.app.MoveMouse({5, 5});
         }},
        {"camera",
         [](DrawScene& d) {
             d.camera->transform.position = {3, 0};
         }},
        {"new object", [](DrawScene& d) { d.app.Root().AddChild("New"); }},
        {"hidden object", [](DrawScene& d) { d.renderer->Object().SetActive(false); }},
        {"text", [](DrawScene& d) { d.label->SetValue("busy"); }},
        {"picture", [](DrawScene& d) { d.image->SetSprite({}); }},
        {"request", [](DrawScene&) { qe::RequestRedraw(); }},
        {"tween", [](DrawScene&) { qe::Tweens::Fade([](float) {}, 0, 1, 0.01f); }},
        {"sequence", [&](DrawScene& d) { d.app.App().StartSequence(Steps(ticks, 2)); }},
    };
    for (Case& c : cases) {
        s.Settle();
        c.make(s);
        s.app.Frames(1);
        EXPECT_TRUE(s.app.App().LastFrameDrawn()) << c.change;
        s.Settle();
        EXPECT_FALSE(s.app.App().LastFrameDrawn()) << c.change << " keeps the frames drawn";
    }
    // Idle: one drawn frame per interval (50 headless frames a second).
    s.Settle();
    EXPECT_EQ(s.Drawn(100), 2);
    EXPECT_EQ(s.Drawn(100), 2);
}

TEST(AppDrawing, FramesNotDrawnStillUpdateTickAndStepSequences) {
    DrawScene s;
    auto& counter = s.app.Root().AddChild("Counter").AddComponent<Counter>();
    s.Settle();
    int updatesBefore = counter.updates;
    int64_t ticksBefore = s.app.App().TickCount();
    int steps = 0;
    int drawnBefore = int(s.app.App().DrawnFrameCount());
    s.app.Frames(40);
    EXPECT_EQ(counter.updates - updatesBefore, 40);
    EXPECT_EQ(s.app.App().TickCount() - ticksBefore, 40);
    EXPECT_LE(int(s.app.App().DrawnFrameCount()) - drawnBefore, 1);
    // A sequence runs one step per tick whether or not frames are drawn.
    s.app.App().StartSequence(Steps(steps, 30));
    s.app.Frames(40);
    EXPECT_EQ(steps, 30);
    // Switched off, every frame is drawn.
    s.app.App().SetDrawOnlyChanges(false);
    EXPECT_EQ(s.Drawn(10), 10);
}

TEST(AppDrawing, AShownCoverIsAllThatIsLaidOutAndDrawn) {
    DrawScene s;
    s.app.Backend().SetRecordDraws(true);
    auto& canvas = *s.app.App().Root().Find("UICanvas");
    qe::ui::Text& behind = *s.label;
    behind.SetValue("behind");
    SceneObject& cover = qe::ui::MakeObject(canvas, "Cover", qe::ui::RectSpec::Fill());
    cover.AddComponent<qe::ui::ScreenCover>();
    qe::ui::Text& line =
        qe::ui::MakeLabel(cover, "loading", qe::ui::RectSpec::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 20}));
    auto texts = [&] {
        std::vector<std::string> out;
        for (auto& d : s.app.Backend().Draws())
            if (d.kind == qe::DrawCall::Kind::Text) out.push_back(d.text);
        return out;
    };

    int worldDraws = s.renderer->draws;
    // The cover is drawn once it has been up for an interval, so a short load does not flash it.
    // (Headless frames are 1/50 s apart: the third one is the first past 1/30 s.)
    EXPECT_EQ(s.Drawn(2), 0);
    s.app.Frames(1);
    EXPECT_TRUE(s.app.App().LastFrameDrawn());
    EXPECT_EQ(texts(), std::vector<std::string>{"loading"});
    EXPECT_EQ(s.renderer->draws, worldDraws);
    auto* lineRect = line.Object().GetComponent<qe::ui::RectTransform>();
    EXPECT_FLOAT_EQ(lineRect->rect.x, 640 - 150);
    // A panel made behind the cover is not laid out while it covers.
    SceneObject& late = qe::ui::MakeObject(canvas, "Late", qe::ui::RectSpec::At({0, 0}, {0, 0}, {10, 10}, {50, 50}));
    s.app.Frames(1);
    EXPECT_EQ(late.GetComponent<qe::ui::RectTransform>()->rect.w, 0);

    // A new line each frame is drawn at most once per cover interval (every other headless frame).
    int drawn = 0;
    for (int i = 0; i < 30; ++i) {
        line.SetValue("line " + std::to_string(i));
        s.app.Frames(1);
        drawn += s.app.App().LastFrameDrawn();
    }
    EXPECT_EQ(drawn, 15);

    // Gone: the next frame draws the whole scene again.
    cover.SetActive(false);
    s.app.Frames(1);
    EXPECT_TRUE(s.app.App().LastFrameDrawn());
    EXPECT_EQ(texts(), std::vector<std::string>{"behind"});
    EXPECT_EQ(s.renderer->draws, worldDraws + 1);
    EXPECT_EQ(late.GetComponent<qe::ui::RectTransform>()->rect.w, 50);
}

}  // namespace
