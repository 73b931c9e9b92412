/*
 * Turns anchors, pivot, offset and size adjustment into an absolute rectangle. The factories fill
 * in common specs, and ResolveRect solves x and y independently through ResolveAxis.
 */
#include "engine/ui/RectMath.h"

namespace qe::ui {

RectSpec RectSpec::Fill() {
    RectSpec s;
    s.anchorMin = {0, 0};
    s.anchorMax = {1, 1};
    s.size = {0, 0};
    return s;
}

RectSpec RectSpec::Centered(float w, float h) {
    RectSpec s;
    s.size = {w, h};
    return s;
}

RectSpec RectSpec::TopStretch(float height) {
    RectSpec s;
    s.anchorMin = {0, 0};
    s.anchorMax = {1, 0};
    // A pivot on the top edge makes the height extend down from the parent's top; the default 0.5
    // would put half of it above.
    s.pivot = {0.5f, 0};
    s.size = {0, height};
    return s;
}

RectSpec RectSpec::At(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    RectSpec s;
    s.anchorMin = s.anchorMax = anchor;
    s.pivot = pivot;
    s.position = position;
    s.size = size;
    return s;
}

void ResolveAxis(float parentStart, float parentLength, float aMin, float aMax, float pivot, float pos, float size,
                 float& start, float& length) {
    float a0 = parentStart + aMin * parentLength;
    float a1 = parentStart + aMax * parentLength;
    // For a parent from 0 to 400, anchors 0 and 1, pivot 0.5 and size -32, the length is 368, the
    // pivot lands at 200 and the start at 16.
    length = (a1 - a0) + size;
    float pivotAt = a0 + (a1 - a0) * pivot + pos;
    start = pivotAt - length * pivot;
}

Rect ResolveRect(const RectSpec& s, const Rect& parent) {
    Rect r;
    ResolveAxis(parent.x, parent.w, s.anchorMin.x, s.anchorMax.x, s.pivot.x, s.position.x, s.size.x, r.x, r.w);
    ResolveAxis(parent.y, parent.h, s.anchorMin.y, s.anchorMax.y, s.pivot.y, s.position.y, s.size.y, r.y, r.h);
    return r;
}

}  // namespace qe::ui
