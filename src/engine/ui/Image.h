#pragma once
// A picture filling its rectangle: a sprite (9-slice when the sprite has borders), or a skin picture
// by name, or a flat panel when neither is there. Tinted by `color`.
#include <optional>
#include <string>

#include "engine/Redraw.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace qe::ui {

// How an image without a sprite is drawn when its skin picture is missing.
enum class Flat {
    None,
    Panel,
    Window,
    Button,
    ButtonHover,
    ButtonPressed,
    ButtonDisabled,
    Field,
    Box,
    BoxOn,
    Groove,
    Knob,
    Solid,
    Highlight
};

class Image : public Widget {
  public:
    void SetSprite(SpriteRef sprite) {
        sprite_ = std::move(sprite);
        UiSystem::ContentChanged();
        RequestRedraw();
    }
    const SpriteRef& Sprite() const { return sprite_; }
    // Size of the sprite's picture in pixels (0 x 0 without one).
    Vec2 PixelSize() const { return {sprite_.Width(), sprite_.Height()}; }

    // Skin picture used when no sprite is set; `flat` is drawn while the picture is missing.
    void SetSkin(std::string name, Flat flat) {
        skin_ = std::move(name);
        flat_ = flat;
    }
    const std::string& Skin() const { return skin_; }
    Flat FlatLook() const { return flat_; }

    Color color;
    bool preserveAspect = false;
    bool hitTarget = true;
    // Without a sprite, take the look of the widget it belongs to (button states, checkbox box).
    bool followsState = false;
    // Drawn this far inside its rectangle at the top and bottom (canvas units), so stacked buttons
    // without spacing still read as separate.
    float verticalInset = 0;

    // How the last drawing went: true when a light skin picture was drawn, false for a dark surface,
    // empty for a sprite (an icon is no surface for text).
    std::optional<bool> LightSurface() const { return lightSurface_; }

    bool IsHitTarget() const override { return hitTarget; }
    void Draw(DrawContext& ctx) override;

  private:
    SpriteRef sprite_;
    std::string skin_;
    Flat flat_ = Flat::Solid;
    std::optional<bool> lightSurface_;
};

// Draws `sprite` into `dst` (pixels), 9-sliced when it has borders; borders keep `borderScale` times
// their pixel size.
void DrawSprite(Painter& p, const SpriteRef& sprite, const Rect& dst, Color tint, float borderScale);
// The flat look of `flat` in `dst`.
void DrawFlat(Painter& p, Flat flat, const Rect& dst, Color tint, float scale);

}  // namespace qe::ui
