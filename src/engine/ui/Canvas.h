#pragma once
// The root of a tree of widgets on screen. Its children are laid out in canvas units that the scale
// factor turns into pixels; the pointer is tested against the scaled rectangles. Later children
// draw over earlier ones and get the pointer first. Canvases with a higher sort order lie on top.
#include "engine/ui/Widget.h"

namespace qe::ui {

class Canvas : public Widget {
  public:
    Canvas();
    ~Canvas() override;

    static constexpr float MinScale = 0.5f;
    static constexpr float MaxScale = 10.f;
    // Clamped to MinScale..MaxScale.
    void SetScale(float scale);
    float Scale() const { return scale_; }
    // Canvas size in canvas units (the screen divided by the scale).
    Vec2 Size() const;

    int sortOrder = 0;

    void OnDestroy() override;

  private:
    float scale_ = 1;
};

}  // namespace qe::ui
