#pragma once
// Fades and switches off a whole subtree: alpha multiplies into every child's drawing;
// `interactable` off disables the widgets below; `blocksPointer` off lets the pointer through.
#include "engine/ui/Widget.h"

namespace qe::ui {

class CanvasGroup : public Widget {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksPointer = true;
};

}  // namespace qe::ui
