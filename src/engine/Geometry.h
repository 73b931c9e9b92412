/*
 * Plain aggregates that are passed by value and hold no resources. Their comparisons are exact,
 * floats included, so results of different calculations may differ by rounding and compare
 * unequal.
 */
#pragma once
// Small value types shared by the scene, drawing and input: points, rectangles and colours.
#include <algorithm>
#include <cmath>

namespace qe {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 Scaled(Vec2 s) const { return {x * s.x, y * s.y}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec2i {
    int x = 0, y = 0;
    constexpr bool operator==(const Vec2i&) const = default;
};

// Screen rectangles: x, y of the top left corner, y grows downwards.
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    // The right and bottom edges are outside, so a point on the border of two adjoining rectangles
    // belongs to one of them: x 0 with w 10 contains 9.5 but not 10.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    // Strict comparisons: rectangles that merely share an edge do not overlap.
    constexpr bool Overlaps(const RectF& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    constexpr RectF Intersect(const RectF& o) const {
        float l = std::max(x, o.x), t = std::max(y, o.y);
        float r = std::min(x + w, o.x + o.w), b = std::min(y + h, o.y + o.h);
        // Rectangles apart give a zero size, not a negative one: x 0, w 10 and x 20, w 5 give x
        // 20, w 0.
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
    }
    constexpr bool operator==(const RectF&) const = default;
};

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const RectI&) const = default;
};

// Components 0..1; colours tint sprites and text by multiplication.
struct Color {
    // The default is opaque white, which leaves a colour unchanged when multiplied.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Values are not clamped: 51 gives 0.2, and 510 gives 2.
    static constexpr Color Rgba8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

}  // namespace qe
