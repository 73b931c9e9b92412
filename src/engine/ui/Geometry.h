#pragma once
// Values of the widget layer: the engine's points and colours, and rectangles in canvas units
// (y grows downwards) with the few operations layout and hit-testing need.
#include <algorithm>
#include <cstdint>

#include "engine/Geometry.h"

namespace qe::ui {

using qe::Color;
using qe::Vec2;

// 0xRRGGBB as a colour.
constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
}
constexpr Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    // Half-open, so two rectangles that touch never both claim the pointer.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Rect Scaled(float s) const { return {x * s, y * s, w * s, h * s}; }
    Rect Intersect(const Rect& o) const {
        float l = std::max(x, o.x), t = std::max(y, o.y);
        float r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
        return {l, t, std::max(0.f, r - l), std::max(0.f, b - t)};
    }
    RectF ToRectF() const { return {x, y, w, h}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace qe::ui
