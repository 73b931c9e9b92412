/*
 * Flips a stored flag on a left click, tells listeners about it, and chooses the checkbox look
 * from it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Style.h"

namespace qe::ui {

void Toggle::SetIsOn(bool on) {
    if (on == on_) return;
    // Stored before the listeners run, so they read the new state, and one that sets the same
    // value again ends at the check above.
    on_ = on;
    Guarded("change of " + Describe(), [&] { onValueChanged.Invoke(on); });
}

void Toggle::OnClick(PointerButton b) {
    if (b == PointerButton::Left && IsInteractable()) SetIsOn(!on_);
}

void Toggle::AdjustLook(Image&, std::string& skin, Flat& flat, Color& tint) const {
    skin = on_ ? style::SkinCheckboxOn : style::SkinCheckbox;
    flat = on_ ? Flat::BoxOn : Flat::Box;
    if (State() == LookState::Disabled)
        tint = tint * style::Disabled;
    else if (State() == LookState::Hover)
        tint = tint * Color{1.15f, 1.15f, 1.15f, 1};
}

}  // namespace qe::ui
