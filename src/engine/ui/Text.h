#pragma once
// A label: UTF-8 text in the body or title face, wrapped to its width when `wrap` is on,
// aligned inside its rectangle.
#include "engine/TextSlot.h"
#include <string>
#include <vector>

#include "engine/ui/Style.h"
#include "engine/ui/Widget.h"

namespace qe::ui {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Text : public Widget {
  public:
    const std::string& Value() const { return text_; }
    void SetValue(std::string text);

    Color color = style::TextColor;

    style::Face face = style::Face::Body;
    float fontSize = style::BodySize;  // canvas units
    bool wrap = true;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Middle;
    bool hitTarget = true;
    // A single line wider than its rectangle is drawn smaller, down to this share of fontSize.
    float minShrink = 1.0f;

    // Lines as drawn at `width` (canvas units).
    std::vector<std::string> Lines(float width) const;
    // Lines at `widthPx` for a font of `sizePx` (cached: labels are wrapped once, not every frame).
    const std::vector<std::string>& LinesPx(float widthPx, float sizePx) const;
    float LineHeight() const;

    // Whether the surface under the text is a light skin picture (standard colours then turn to ink).
    bool OnLightSurface() const;

    bool IsHitTarget() const override { return hitTarget && !text_.empty(); }
    float PreferredHeight(float width) override;
    void Draw(DrawContext& ctx) override;

  private:
    std::string text_;
    struct Wrapped {
        std::string text;
        float widthPx = -1, sizePx = -1;
        style::Face face = style::Face::Body;
        bool wrap = true;
        int painter = -1;
        std::vector<std::string> lines;
    };
    mutable Wrapped cache_;
    // The size a single line is drawn at to fit its width (measured once per text and width).
    float FitPx(float widthPx, float sizePx) const;
    struct Fitted {
        std::string text;
        float widthPx = -1, sizePx = -1, minShrink = 1;
        style::Face face = style::Face::Body;
        int painter = -1;
        float px = 0;
    };
    mutable Fitted fit_;
    std::vector<TextSlot> slots_;  // one per drawn line
};

}  // namespace qe::ui
