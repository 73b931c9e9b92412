#include "engine/ui/ScrollArea.h"

#include <algorithm>

#include "engine/ui/Painter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Style.h"

namespace qe::ui {

// Before the first layout the limit is unknown; that layout clamps.
void ScrollArea::SetOffset(float units) {
    offset_ = laidOut_ ? std::clamp(units, 0.f, maxOffset_) : std::max(0.f, units);
}

void ScrollArea::Clamp(float contentHeight, float viewportHeight) {
    laidOut_ = true;
    contentHeight_ = contentHeight;
    maxOffset_ = std::max(0.f, contentHeight - viewportHeight);
    offset_ = std::clamp(offset_, 0.f, maxOffset_);
}

Rect ScrollArea::Track() {
    if (!Scrollable()) return {};
    const Rect& r = Bounds().rect;
    return {r.x + r.w - BarWidth, r.y, BarWidth, r.h};
}

Rect ScrollArea::Thumb() {
    Rect t = Track();
    if (t.h <= 0 || contentHeight_ <= 0) return {};
    // The thumb is to the track what the viewport is to the content, but never too small to see.
    float h = std::clamp(t.h * t.h / contentHeight_, std::min(16.f, t.h), t.h);
    return {t.x, t.y + (t.h - h) * (offset_ / maxOffset_), t.w, h};
}

void ScrollArea::DrawOver(DrawContext& ctx) {
    if (!Scrollable() || !ctx.painter) return;
    Color track = style::PanelDark, thumb = style::Gold;
    track.a *= 0.6f * ctx.alpha;
    thumb.a *= ctx.alpha;
    ctx.painter->Fill(Track().Scaled(ctx.scale), track);
    ctx.painter->Fill(Thumb().Scaled(ctx.scale), thumb);
}

}  // namespace qe::ui
