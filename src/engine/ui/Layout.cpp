/*
 * Moves a window onto its canvas, or scrolls it there when too tall, and adds up stack heights.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Tree.h"

namespace qe::ui {

void KeepOnCanvas::OnScroll(float steps) { scroll = std::clamp(scroll - steps * wheelStep, 0.f, overflow_); }

void KeepOnCanvas::Fit(Rect& r, Vec2 canvas) {
    auto axis = [](float& pos, float size, float room) {
        if (size <= room)
            pos = std::clamp(pos, 0.f, room - size);
        else
            pos = 0;
    };
    axis(r.x, r.w, canvas.x);
    // The overflow comes first because the scroll clamp needs it: a 500-unit window on a 360-unit
    // canvas gives 140, so a scroll of 200 drops to 140 and the top ends at -140.
    overflow_ = std::max(0.f, r.h - canvas.y);
    scroll = std::clamp(scroll, 0.f, overflow_);
    axis(r.y, r.h, canvas.y);
    r.y -= scroll;
}

float StackContentHeight(SceneObject& stack) {
    float sum = 0;
    for (SceneObject* c : ChildrenOf(stack))
        if (IsShown(*c))
            if (auto* rt = c->GetComponent<RectTransform>()) sum += rt->rect.h;
    return sum;
}

}  // namespace qe::ui
