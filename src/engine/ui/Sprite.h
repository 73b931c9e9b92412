#pragma once
// A picture the widgets draw: one of the runtime's sprites plus, for 9-slice pictures, the border
// widths (left, top, right, bottom) in the sprite's pixels that are kept unscaled.
#include "engine/Sprite.h"
#include "engine/ui/Geometry.h"

namespace qe::ui {

struct SpriteRef {
    SpriteRef() = default;
    SpriteRef(SpritePtr s) : sprite(std::move(s)) {}
    SpriteRef(std::nullptr_t) {}

    SpritePtr sprite;
    float border[4] = {0, 0, 0, 0};

    explicit operator bool() const {
        return sprite && sprite->texture != 0 && sprite->rect.w > 0 && sprite->rect.h > 0;
    }
    float Width() const { return sprite ? float(sprite->rect.w) : 0; }
    float Height() const { return sprite ? float(sprite->rect.h) : 0; }
    bool Sliced() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

}  // namespace qe::ui
