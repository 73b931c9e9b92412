#pragma once
// A push button. Its click listeners run in the order they were added, on a left click while it is
// interactable; an error in one stops the rest and is logged.
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace qe::ui {

class Button : public Selectable {
  public:
    Event<> onClick;

    // Clicks the button as the player would (nothing while not interactable); errors are logged.
    void Click();

    void OnClick(PointerButton b) override;
};

}  // namespace qe::ui
