/*
 * Checks where the layout puts things, mostly by building a small tree, running UiSystem's Layout
 * and comparing the resulting rectangles. The canvas has scale 1 on a 1280 x 720 screen, so canvas
 * units and pixels are the same numbers. Rectangles change only when a layout runs, so a test that
 * alters the tree lays it out again before reading them. The scrolling tests also send clicks,
 * wheel steps and drags through UiDriver, to show that the pointer agrees with what is visible.
 */
#include <gtest/gtest.h>

#include "engine/ui/Widgets.h"
#include "support/UiDriver.h"

namespace {

using namespace qe::ui;

struct UiLayoutTest : ::testing::Test {
    std::unique_ptr<qe::SceneObject> root = std::make_unique<qe::SceneObject>("root");
    Canvas* canvas = nullptr;
    UiDriver driver;

    void SetUp() override {
        UiSystem::Get().Reset();
        UiSystem::Get().SetPainter(nullptr);
        UiSystem::Get().SetScreenSize({1280, 720});
        canvas = &MakeCanvas(*root, "UICanvas", 1);
    }
    void TearDown() override {
        root.reset();
        UiSystem::Get().Reset();
    }
    // Gives the rectangle as the last layout left it. The object must have a RectTransform, since
    // the result is not checked for null.
    static const Rect& R(qe::SceneObject& o) { return o.GetComponent<RectTransform>()->rect; }
};

TEST_F(UiLayoutTest, StackSkipsHiddenAndDestroyedChildrenAndSumsHeightsExactly) {
    // The height is given as 0 because the stack works it out from its children.
    qe::SceneObject& stack = MakeStack(canvas->Object(), "Panel", RectSpec::At({0, 0}, {0, 0}, {10, 20}, {300, 0}));
    // The odd fractions would expose any rounding on the way: 24.6 + 32 + 16.5 must give 73.1.
    qe::SceneObject& a = MakeObject(stack, "a", RectSpec::TopStretch(24.6f));
    qe::SceneObject& hidden = MakeObject(stack, "hidden", RectSpec::TopStretch(50));
    qe::SceneObject& gone = MakeObject(stack, "gone", RectSpec::TopStretch(10));
    qe::SceneObject& b = MakeObject(stack, "b", RectSpec::TopStretch(32));
    RectSpec narrow = RectSpec::At({0, 0}, {0, 0}, {5, 0}, {100, 16.5f});
    qe::SceneObject& c = MakeObject(stack, "c", narrow);
    hidden.SetActive(false);
    // The layout follows with no frame in between, so it must itself pass over an object that was
    // only just destroyed. Counting it would move b down by 10.
    gone.Destroy();
    UiSystem::Get().Layout();

    EXPECT_FLOAT_EQ(R(a).y, 20);
    EXPECT_FLOAT_EQ(R(b).y, 20 + 24.6f);
    EXPECT_FLOAT_EQ(R(c).y, 20 + 24.6f + 32);
    EXPECT_FLOAT_EQ(R(stack).h, 24.6f + 32 + 16.5f);
    EXPECT_FLOAT_EQ(stack.GetComponent<RectTransform>()->Height(), 24.6f + 32 + 16.5f);
    EXPECT_FLOAT_EQ(StackContentHeight(stack), 24.6f + 32 + 16.5f);
    // Widths follow each child's own anchors: stretched children take the stack's width exactly.
    EXPECT_FLOAT_EQ(R(a).w, 300);
    EXPECT_FLOAT_EQ(R(a).x, 10);
    // The child's own offset is kept inside the stack: 10 + 5 = 15.
    EXPECT_FLOAT_EQ(R(c).x, 15);
    EXPECT_FLOAT_EQ(R(c).w, 100);

    // Showing the hidden child again puts it back in its place.
    hidden.SetActive(true);
    UiSystem::Get().Layout();
    // It returns between a and b, at 44.6, and pushes b down by its 50 units to 94.6.
    EXPECT_FLOAT_EQ(R(hidden).y, 20 + 24.6f);
    EXPECT_FLOAT_EQ(R(b).y, 20 + 24.6f + 50);
}

TEST_F(UiLayoutTest, NestedFittedStacksAndHorizontalRows) {
    qe::SceneObject& outer = MakeStack(canvas->Object(), "Outer", RectSpec::At({0, 0}, {0, 0}, {0, 0}, {300, 0}));
    // Also starts with height 0. Its 2 * 32 = 64 units must be known before the outer stack can
    // place what comes after it.
    qe::SceneObject& inner = MakeStack(outer, "Inner", RectSpec::TopStretch(0));
    MakeObject(inner, "x", RectSpec::TopStretch(32));
    MakeObject(inner, "y", RectSpec::TopStretch(32));
    qe::SceneObject& after = MakeObject(outer, "after", RectSpec::TopStretch(24));
    qe::SceneObject& row = MakeObject(outer, "Tabs", RectSpec::TopStretch(30));
    row.AddComponent<HorizontalStack>();
    qe::SceneObject& t1 = MakeObject(row, "t1", RectSpec::At({0, 0}, {0, 0}, {0, 0}, {80, 30}));
    qe::SceneObject& t2 = MakeObject(row, "t2", RectSpec::At({0, 0}, {0, 0}, {0, 0}, {60.5f, 30}));
    qe::SceneObject& t3 = MakeObject(row, "t3", RectSpec::At({0, 0}, {0, 0}, {0, 0}, {70, 30}));
    t2.SetActive(false);
    UiSystem::Get().Layout();
    EXPECT_FLOAT_EQ(R(inner).h, 64);
    EXPECT_FLOAT_EQ(R(after).y, 64);
    EXPECT_FLOAT_EQ(R(outer).h, 64 + 24 + 30);
    EXPECT_FLOAT_EQ(R(t1).x, 0);
    // Directly after t1, which is 80 wide: the hidden t2 leaves no gap of 60.5.
    EXPECT_FLOAT_EQ(R(t3).x, 80);
    (void)t2;
}

TEST_F(UiLayoutTest, FittedLabelGrowsWithItsWrappedText) {
    qe::SceneObject& stack = MakeStack(canvas->Object(), "Panel", RectSpec::At({0, 0}, {0, 0}, {0, 0}, {300, 0}));
    Text& label = MakeLabel(stack, "", RectSpec::TopStretch(0));
    label.Object().AddComponent<ContentFitter>();
    // One long word without spaces, so wrapping has to break inside it.
    label.SetValue(std::string(100, 'x'));
    UiSystem::Get().Layout();
    float one = label.LineHeight();
    // Wraps at 300, the width the label takes from the stack, so the count matches the one used by
    // the layout.
    size_t lines = label.Lines(300).size();
    EXPECT_GT(lines, 1u);
    EXPECT_FLOAT_EQ(R(stack).h, lines * one);
}

TEST_F(UiLayoutTest, ScrollAreaClampsScrollsAndClipsThePointer) {
    // A 100-unit viewport over ten 32-unit buttons (320 units of content).
    ScrollArea& scroll = MakeScrollView(canvas->Object(), "List", RectSpec::At({0, 0}, {0, 0}, {0, 0}, {200, 100}));
    scroll.Object().AddComponent<Image>().SetSkin("", Flat::Panel);
    std::vector<int> clicked;
    for (int i = 0; i < 10; ++i) {
        Button& b = MakeTextButton(*scroll.Content(), "Entry " + std::to_string(i));
        // The index is captured by value so that each button reports its own number; the list is
        // shared by reference.
        b.onClick.Add([&clicked, i] { clicked.push_back(i); });
    }
    Button& below = MakeTextButton(canvas->Object(), "Below", RectSpec::At({0, 0}, {0, 0}, {0, 110}, {200, 32}));
    int belowClicks = 0;
    below.onClick.Add([&] { ++belowClicks; });
    UiSystem::Get().Layout();

    // Entry 4 lies at 128..160, outside the viewport: not reachable, and "Below" is not covered by it.
    EXPECT_FALSE(driver.Click("Entry 4"));
    // The centre of this button, y = 126, also lies in the part of entry 3 (96..128) below the
    // viewport. The click gets through only if clipping applies to the pointer too.
    ASSERT_TRUE(driver.Click("Below"));
    EXPECT_EQ(belowClicks, 1);

    driver.Wheel({100, 50}, -2);  // two steps towards the user: 64 units down
    EXPECT_FLOAT_EQ(scroll.Offset(), 64);
    // Scrolled by 64, entry 4 now lies at 64..96, inside the 100-unit viewport.
    ASSERT_TRUE(driver.Click("Entry 4"));
    EXPECT_EQ(clicked, std::vector<int>{4});

    driver.Wheel({100, 50}, -100);
    // The wheel asked for far more, but the offset stops where the end of the content meets the
    // bottom of the viewport.
    EXPECT_FLOAT_EQ(scroll.Offset(), 320 - 100);
    driver.Wheel({100, 50}, 100);
    EXPECT_FLOAT_EQ(scroll.Offset(), 0);

    // Dragging scrolls, and a press that became a drag clicks nothing.
    clicked.clear();
    // The content follows the pointer up by 60, so press and release are both over entry 2 (30 +
    // 60 = 90). Only the drag itself keeps this from being a click.
    driver.Drag({100, 90}, {100, 30});
    EXPECT_FLOAT_EQ(scroll.Offset(), 60);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(UiLayoutTest, WindowsStayOnTheCanvasAndTallOnesScroll) {
    // The canvas is 1280 x 720 units at scale 1.
    qe::SceneObject& low = MakeObject(canvas->Object(), "Low", RectSpec::At({0, 0}, {0, 0}, {1200, 650}, {200, 100}));
    low.AddComponent<KeepOnCanvas>();
    qe::SceneObject& tall = MakeStack(canvas->Object(), "Tall", RectSpec::At({0.5f, 0}, {0.5f, 0}, {0, 100}, {300, 0}));
    tall.AddComponent<Image>().SetSkin("", Flat::Panel);
    tall.AddComponent<KeepOnCanvas>();
    for (int i = 0; i < 30; ++i) MakeTextButton(tall, "Row " + std::to_string(i));  // 960 units
    int last = 0;
    driver.Find("Row 29")->GetComponent<Button>()->onClick.Add([&] { ++last; });
    UiSystem::Get().Layout();
    // Pushed back until its far corner touches the canvas edge: 1280 - 200 = 1080 and 720 - 100 =
    // 620.
    EXPECT_FLOAT_EQ(R(low).x, 1080);
    EXPECT_FLOAT_EQ(R(low).y, 620);
    // 960 units cannot fit into 720, so the window gives up its offset of 100 and starts at the
    // top edge.
    EXPECT_FLOAT_EQ(R(tall).y, 0);
    // The last row lies at 928..960, below the canvas, until the wheel brings it up.
    EXPECT_FALSE(driver.Click("Row 29"));
    driver.Wheel({640, 300}, -100);
    ASSERT_TRUE(driver.Click("Row 29"));
    EXPECT_EQ(last, 1);
    // However far the wheel turns, scrolling stops with the last row resting on the lower edge of
    // the canvas.
    EXPECT_FLOAT_EQ(R(tall).Bottom(), 720);
}

}  // namespace
