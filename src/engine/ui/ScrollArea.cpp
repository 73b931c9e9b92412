#include "engine/ui/ScrollArea.h"

#include <algorithm>

namespace qe::ui {

// Before the first layout the limit is unknown; that layout clamps.
void ScrollArea::SetOffset(float units) { offset_ = laidOut_ ? std::clamp(units, 0.f, maxOffset_) : std::max(0.f, units); }

void ScrollArea::Clamp(float contentHeight, float viewportHeight) {
    laidOut_ = true;
    maxOffset_ = std::max(0.f, contentHeight - viewportHeight);
    offset_ = std::clamp(offset_, 0.f, maxOffset_);
}

}  // namespace qe::ui
