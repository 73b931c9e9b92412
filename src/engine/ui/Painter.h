#pragma once
// What the widgets draw through. The canvas hands widgets a painter backed by the running
// backend; tests use one that records or measures without a screen. All rectangles in pixels.
#include <string_view>

#include "engine/TextSlot.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Style.h"

namespace qe::ui {

class Painter {
  public:
    virtual ~Painter() = default;
    virtual void Fill(const Rect& px, Color color) = 0;
    // Draws the part `src` (in the sprite's own pixels) of the sprite into `dst`.
    virtual void Sprite(const SpriteRef& sprite, const Rect& src, const Rect& dst, Color tint) = 0;
    // Draws one line of text with its top left at `at`.
    virtual void Text(std::string_view utf8, style::Face face, float sizePx, Color color, Vec2 at) = 0;
    // The same for a line drawn again and again; `slot` stays with the line.
    virtual void KeptText(std::string_view utf8, style::Face face, float sizePx, Color color, Vec2 at, TextSlot& slot) {
        Text(utf8, face, sizePx, color, at);
    }
    virtual float MeasureText(std::string_view utf8, style::Face face, float sizePx) = 0;
    virtual float LineHeight(style::Face face, float sizePx) = 0;
    // Limits drawing to `px`; nullptr lifts the limit.
    virtual void SetClip(const Rect* px) = 0;
    // A skin picture by resource path ("UI/button"); an empty reference when the file is missing.
    virtual SpriteRef Skin(std::string_view name) = 0;
};

// Measures without a screen: every character is 0.55 of the size wide, lines are 1.25 high.
// Used when no backend painter is set, so layout stays deterministic in tests.
class MeasuringPainter : public Painter {
  public:
    void Fill(const Rect&, Color) override {}
    void Sprite(const SpriteRef&, const Rect&, const Rect&, Color) override {}
    void Text(std::string_view, style::Face, float, Color, Vec2) override {}
    float MeasureText(std::string_view utf8, style::Face face, float sizePx) override;
    float LineHeight(style::Face face, float sizePx) override { return sizePx * 1.25f; }
    void SetClip(const Rect*) override {}
    SpriteRef Skin(std::string_view) override { return {}; }
};

}  // namespace qe::ui
