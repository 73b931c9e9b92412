#pragma once
// A viewport that clips its children and scrolls its content child vertically with the wheel or by
// dragging. The offset is clamped so the content never leaves the viewport's top and bottom.
#include "engine/Handle.h"
#include "engine/ui/Widget.h"

namespace qe::ui {

class ScrollArea : public Widget {
  public:
    // The child that scrolls (usually a vertical stack with a content fitter).
    void SetContent(SceneObject* content) { content_ = content; }
    SceneObject* Content() const { return content_.Get(); }

    float Offset() const { return offset_; }
    void SetOffset(float units);
    float MaxOffset() const { return maxOffset_; }

    float wheelStep = 32;  // canvas units per wheel step

    bool TakesDrag() const override { return true; }
    bool DragNeedsThreshold() const override { return true; }
    bool TakesScroll() const override { return true; }
    bool ClipsChildren() const override { return true; }
    bool IsHitTarget() const override { return true; }
    // Clamped to what the last layout found, so the offset reads right at once.
    void OnDrag(Vec2, Vec2 delta) override { SetOffset(offset_ - delta.y); }
    void OnScroll(float steps) override { SetOffset(offset_ - steps * wheelStep); }

    // Called by the layout with the content and viewport heights.
    void Clamp(float contentHeight, float viewportHeight);
    // Whether the content is taller than the viewport; then a scroll bar shows at the right edge.
    bool Scrollable() const { return maxOffset_ > 0; }
    // The bar's track and thumb in canvas units (empty while not scrollable).
    Rect Track();
    Rect Thumb();
    void DrawOver(DrawContext& ctx) override;

    static constexpr float BarWidth = 6;

  private:
    Handle<SceneObject> content_;
    float offset_ = 0;
    float maxOffset_ = 0;
    float contentHeight_ = 0;
    bool laidOut_ = false;
};

}  // namespace qe::ui
