/*
 * Chooses text colours that stay readable on light skin pictures.
 */
#include "engine/ui/Style.h"

namespace qe::ui::style {

bool IsLightSkin(std::string_view name) {
    for (std::string_view light :
         {SkinWindow, SkinInput, SkinButton, SkinButtonHover, SkinButtonDisabled, SkinDropdown, SkinCheckbox})
        if (name == light) return true;
    return false;
}

Color InkFor(Color c) {
    // Alpha is left out of the match and carried over, so the placeholder colour, which is
    // TextColor at 0.45, becomes Ink at 0.45.
    auto same = [&](Color o) { return c.r == o.r && c.g == o.g && c.b == o.b; };
    if (same(TextColor)) return WithAlpha(Ink, c.a);
    if (same(Gold)) return WithAlpha(GoldInk, c.a);
    if (same(DisabledText)) return WithAlpha(DisabledInk, c.a);
    return c;
}

}  // namespace qe::ui::style
