#pragma once
// Stacks and content fitting. A vertical stack puts its shown children top to bottom in child order,
// each at its own height, with no spacing or padding, so the sum of the children's heights is exactly
// the stack's content height. Horizontal stacks do the same left to right with widths.
#include "engine/ui/Widget.h"

namespace qe::ui {

class VerticalStack : public Widget {};
class HorizontalStack : public Widget {};

// Sizes its object to its content: the stacked children's heights, or the wrapped text's height.
class ContentFitter : public Widget {
  public:
    bool fitHeight = true;
};

// Keeps a window on the canvas: a window smaller than the canvas is moved fully inside it; one
// taller than the canvas starts at the top and scrolls with the wheel, so every part stays reachable.
class KeepOnCanvas : public Widget {
  public:
    float scroll = 0;  // canvas units the window is moved up while it is taller than the canvas
    float wheelStep = 32;
    bool TakesScroll() const override { return overflow_ > 0; }
    void OnScroll(float steps) override;
    // Called by the layout with the window's rectangle and the canvas size.
    void Fit(Rect& r, Vec2 canvas);

  private:
    float overflow_ = 0;
};

// Sum of the heights of the shown children of a stack, as the layout will place them.
float StackContentHeight(SceneObject& stack);

}  // namespace qe::ui
