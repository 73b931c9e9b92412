#pragma once
// Where a widget sits in its parent: anchors (a point when min == max, a span otherwise), a pivot,
// the pivot's offset from the anchors and the size adjustment. For a point anchor the size adjustment
// is the size; for a stretched axis it is the excess over the anchor span (0 = exactly the span).
#include "engine/ui/Geometry.h"

namespace qe::ui {

struct RectSpec {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;  // pivot offset from the anchor reference point
    Vec2 size{100, 100};

    // Common placements.
    static RectSpec Fill();                      // stretched over the whole parent
    static RectSpec Centered(float w, float h);  // centred point anchor
    static RectSpec TopStretch(float height);    // full width, at the top
    static RectSpec At(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
};

// The rectangle of `spec` inside `parent` (both in canvas units, absolute).
Rect ResolveRect(const RectSpec& spec, const Rect& parent);
// One axis of ResolveRect: start and length inside [parentStart, parentStart + parentLength).
void ResolveAxis(float parentStart, float parentLength, float aMin, float aMax, float pivot, float pos, float size,
                 float& start, float& length);

}  // namespace qe::ui
