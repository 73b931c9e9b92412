#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Widgets.h"
#include "support/UiDriver.h"

namespace {

using namespace qe::ui;

// A canvas at scale 2 on a 1280 x 720 screen (640 x 360 canvas units) and a driver for the pointer.
struct UiCanvasTest : ::testing::Test {
    std::unique_ptr<qe::SceneObject> root = std::make_unique<qe::SceneObject>("root");
    Canvas* canvas = nullptr;
    UiDriver driver;

    void SetUp() override {
        UiSystem::Get().Reset();
        UiSystem::Get().SetPainter(nullptr);
        UiSystem::Get().SetScreenSize({1280, 720});
        canvas = &MakeCanvas(*root, "UICanvas", 2);
        qe::Log::ClearEntries();
    }
    void TearDown() override {
        root.reset();
        UiSystem::Get().Reset();
    }

    // A window: an optional full-screen backdrop and a panel at (x, y) with one button.
    struct Window {
        qe::SceneObject* root;
        Button* button;
    };
    Window MakeWindow(const std::string& name, float x, float y, bool backdrop) {
        qe::SceneObject& w = MakeObject(canvas->Object(), name, RectSpec::Fill());
        if (backdrop) MakeBackdrop(w);
        Image& panel = MakePanel(w, "Panel", RectSpec::At({0, 0}, {0, 0}, {x, y}, {200, 100}));
        Button& b = MakeTextButton(panel.Object(), name + " OK", RectSpec::Fill());
        return {&w, &b};
    }

    static size_t ErrorCount() {
        size_t n = 0;
        for (auto& e : qe::Log::Entries()) n += e.level == qe::LogLevel::Error;
        return n;
    }
};

TEST_F(UiCanvasTest, NewestWindowGetsThePointerFirstInScaledSpace) {
    int older = 0, newer = 0;
    Window a = MakeWindow("Older", 0, 0, false);
    Window b = MakeWindow("Newer", 100, 50, false);
    a.button->onClick.Add([&] { ++older; });
    b.button->onClick.Add([&] { ++newer; });

    // Canvas units (150, 75) lie in both panels; at scale 2 that is pixel (300, 150).
    driver.ClickAt({300, 150});
    EXPECT_EQ(newer, 1);
    EXPECT_EQ(older, 0);
    // Pixel (150, 75) is canvas (75, 37.5): only the older panel. Unscaled it would hit the newer one.
    driver.ClickAt({150, 75});
    EXPECT_EQ(older, 1);
    // Pixel (500, 250) is canvas (250, 125): inside the newer panel only when scaled correctly.
    driver.ClickAt({500, 250});
    EXPECT_EQ(newer, 2);
    // Pixel (250, 40) is canvas (125, 20): the older panel, which unscaled it would miss.
    driver.ClickAt({250, 40});
    EXPECT_EQ(older, 2);
    // Pixel (620, 340) is canvas (310, 170): past both panels.
    driver.ClickAt({620, 340});
    EXPECT_EQ(older + newer, 4);

    // Moving the older window last puts it on top.
    a.root->SetAsLastSibling();
    driver.ClickAt({300, 150});
    EXPECT_EQ(older, 3);
}

TEST_F(UiCanvasTest, BackdropBlocksClicksToOlderWindowsAndCanvasScaleIsClamped) {
    int older = 0;
    Window a = MakeWindow("Older", 0, 0, false);
    a.button->onClick.Add([&] { ++older; });
    MakeWindow("Modal", 400, 200, true);
    driver.ClickAt({100, 100});
    EXPECT_EQ(older, 0);
    EXPECT_TRUE(UiSystem::Get().PointerOverUi());

    canvas->SetScale(0.1f);
    EXPECT_FLOAT_EQ(canvas->Scale(), Canvas::MinScale);
    canvas->SetScale(25);
    EXPECT_FLOAT_EQ(canvas->Scale(), Canvas::MaxScale);
}

TEST_F(UiCanvasTest, WindowDestroyedFromItsOwnButtonIsGoneAndTheGameGoesOn) {
    int below = 0, sound = 0;
    Window under = MakeWindow("Under", 100, 50, false);
    under.button->onClick.Add([&] { ++below; });
    Window top = MakeWindow("Top", 100, 50, false);
    qe::SceneObject* topRoot = top.root;
    top.button->onClick.Add([topRoot] { topRoot->Destroy(); });
    top.button->onClick.Add([&] { ++sound; });  // later listeners of the same click still run
    qe::ui::PointerEvents& hover = top.button->Object().AddComponent<PointerEvents>();
    int left = 0;
    hover.onExit.Add([&] { ++left; });

    ASSERT_TRUE(driver.Click("Top OK"));
    EXPECT_EQ(sound, 1);
    EXPECT_EQ(driver.Find("Top OK"), nullptr);
    EXPECT_EQ(ErrorCount(), 0u);
    // The same spot now reaches the window below, several frames on.
    driver.Step();
    ASSERT_TRUE(driver.Click("Under OK"));
    EXPECT_EQ(below, 1);
    // Destroying it twice is harmless.
    topRoot->Destroy();
    driver.Step();
}

TEST_F(UiCanvasTest, FailingListenerIsLoggedAndStopsOnlyItsOwnClick) {
    int after = 0, other = 0;
    Window w = MakeWindow("Fails", 0, 0, false);
    w.button->onClick.Add([] { throw std::runtime_error("broken action"); });
    w.button->onClick.Add([&] { ++after; });  // e.g. the click sound: not played after a failure
    Window v = MakeWindow("Works", 300, 0, false);
    v.button->onClick.Add([&] { ++other; });

    ASSERT_TRUE(driver.Click("Fails OK"));
    EXPECT_EQ(after, 0);
    ASSERT_EQ(ErrorCount(), 1u);
    EXPECT_NE(qe::Log::Entries().back().text.find("broken action"), std::string::npos);
    ASSERT_TRUE(driver.Click("Works OK"));
    ASSERT_TRUE(driver.Click("Fails OK"));  // still usable
    EXPECT_EQ(other, 1);
    EXPECT_EQ(ErrorCount(), 2u);
}

TEST_F(UiCanvasTest, HoverAndClicksWithEachButton) {
    Window w = MakeWindow("Note", 0, 0, false);
    auto& events = w.button->Object().AddComponent<PointerEvents>();
    std::vector<std::string> seen;
    events.onEnter.Add([&] { seen.push_back("enter"); });
    events.onExit.Add([&] { seen.push_back("exit"); });
    events.onClick.Add([&](PointerButton b) { seen.push_back(ButtonName(b)); });
    int clicks = 0;
    w.button->onClick.Add([&] { ++clicks; });

    Vec2 at = driver.CenterOf(w.button->Object());
    driver.ClickAt(at, PointerButton::Right);
    driver.ClickAt(at, PointerButton::Middle);
    driver.ClickAt(at, PointerButton::Left);
    driver.MoveTo({1200, 700});
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "right", "middle", "left", "exit"}));
    EXPECT_EQ(clicks, 1);  // the button itself answers the left button only

    // A press that ends outside the widget is no click.
    seen.clear();
    driver.Drag(at, {1200, 700});
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(UiCanvasTest, GroupsSwitchOffThePointerAndTheButtons) {
    int clicks = 0;
    Window w = MakeWindow("Group", 0, 0, false);
    w.button->onClick.Add([&] { ++clicks; });
    auto& group = w.root->AddComponent<CanvasGroup>();
    group.interactable = false;
    ASSERT_TRUE(driver.Click("Group OK"));
    EXPECT_EQ(clicks, 0);
    group.interactable = true;
    w.button->interactable = false;
    ASSERT_TRUE(driver.Click("Group OK"));
    EXPECT_EQ(clicks, 0);
    w.button->interactable = true;
    group.blocksPointer = false;  // the pointer passes through the whole window
    EXPECT_FALSE(driver.Click("Group OK"));
    EXPECT_EQ(UiSystem::Get().HitTest(driver.CenterOf(w.button->Object())), nullptr);
}

}  // namespace
