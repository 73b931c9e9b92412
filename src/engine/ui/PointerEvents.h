#pragma once
// Hover and click callbacks for any widget: pointer entering and leaving its object, and clicks
// with the pressed button. Add it to an existing widget at run time to give it such callbacks.
#include "engine/ui/Event.h"
#include "engine/ui/Widget.h"

namespace qe::ui {

class PointerEvents : public Widget {
  public:
    Event<> onEnter;
    Event<> onExit;
    Event<PointerButton> onClick;

    bool TakesClicks() const override { return onClick.Count() > 0; }
    void OnPointerEnter() override { onEnter.Invoke(); }
    void OnPointerExit() override { onExit.Invoke(); }
    void OnClick(PointerButton b) override { onClick.Invoke(b); }
};

}  // namespace qe::ui
