/*
 * Pins down how a RectSpec becomes a rectangle inside its parent and which edge points a Rect
 * counts as its own.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectMath.h"

namespace {

using namespace qe::ui;

TEST(UiRect, AnchorsPivotAndSizeAdjustment) {
    const Rect parent{10, 20, 300, 200};
    struct Case {
        const char* what;
        RectSpec spec;
        Rect want;
    };
    // In braces a spec is anchor min, anchor max, pivot, offset and size adjustment. The third
    // case spans 300 x 200, adjusted to 280 x 210; with the pivot in the middle x is 10 + 150 -
    // 140 = 20 and y is 20 + 100 - 105 = 15.
    const Case cases[] = {
        {"centred point anchor: size is the size", RectSpec::Centered(100, 50), {110, 95, 100, 50}},
        {"stretched, adjustment 0: exactly the span", RectSpec::Fill(), {10, 20, 300, 200}},
        {"stretched, adjustment is the excess", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 10}}, {20, 15, 280, 210}},
        {"top stretch", RectSpec::TopStretch(24.6f), {10, 20, 300, 24.6f}},
        {"top-left point anchor, top-left pivot, offset",
         RectSpec::At({0, 0}, {0, 0}, {5, 7}, {40, 30}),
         {15, 27, 40, 30}},
        {"bottom-right pivot at the bottom-right corner",
         RectSpec::At({1, 1}, {1, 1}, {0, 0}, {40, 30}),
         {270, 190, 40, 30}},
        {"half-width span", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}}, {10, 20, 150, 200}},
    };
    for (const Case& c : cases) {
        Rect r = ResolveRect(c.spec, parent);
        EXPECT_FLOAT_EQ(r.x, c.want.x) << c.what;
        EXPECT_FLOAT_EQ(r.y, c.want.y) << c.what;
        EXPECT_FLOAT_EQ(r.w, c.want.w) << c.what;
        EXPECT_FLOAT_EQ(r.h, c.want.h) << c.what;
    }
}

TEST(UiRect, ContainsIsHalfOpenSoNeighboursNeverShareAPoint) {
    // The edge x = 10 is the excluded right side of a and the included left side of b.
    Rect a{0, 0, 10, 10}, b{10, 0, 10, 10};
    EXPECT_TRUE(a.Contains({9.99f, 5}));
    EXPECT_FALSE(a.Contains({10, 5}));
    EXPECT_TRUE(b.Contains({10, 5}));
}

}  // namespace
