/*
 * Both click paths run onClick only while the button is interactable; Click adds Guarded.
 */
#include "engine/ui/Button.h"

namespace qe::ui {

void Button::Click() {
    if (!IsInteractable()) return;
    Guarded("click on " + Describe(), [this] { onClick.Invoke(); });
}

void Button::OnClick(PointerButton b) {
    if (b == PointerButton::Left && IsInteractable()) onClick.Invoke();
}

}  // namespace qe::ui
