#pragma once
// The rectangle component every interface object carries: where it wants to be (spec) and where the
// last layout put it (in canvas units, absolute within its canvas).
#include "engine/SceneObject.h"
#include "engine/ui/RectMath.h"

namespace qe::ui {

class RectTransform : public Component {
  public:
    RectSpec spec;

    // Size adjustment: the size for point anchors, the excess over the span for stretched ones.
    Vec2 Size() const { return spec.size; }
    void SetWidth(float w) { spec.size.x = w; }
    float Height() const { return spec.size.y; }
    float Width() const { return spec.size.x; }

    // Where the last layout put the object (canvas units).
    const Rect& Computed() const { return rect; }

    Rect rect;
};

}  // namespace qe::ui
