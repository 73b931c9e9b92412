#pragma once
// The widget layer's two calls from the app loop: once per frame after the input is read, and once
// after the world is drawn.
#include "engine/Backend.h"
#include "engine/ui/UiSystem.h"

namespace qe::ui {

// This frame's pointer, wheel, typed text and editing keys from qe::Input.
UiInput ReadInput();
// Lays out, hit-tests and sends the widget events for this frame.
void RunFrame();
// Whether a screen cover is shown (then only it is laid out and drawn).
bool ScreenCovered();
// Draws every canvas through the backend (skin pictures loaded from the data folder on first use).
void DrawFrame(Backend& backend);

// A painter drawing through a backend.
class BackendPainter : public Painter {
  public:
    explicit BackendPainter(Backend& backend) : backend_(backend) {}
    void Fill(const Rect& px, Color color) override;
    void Sprite(const SpriteRef& sprite, const Rect& src, const Rect& dst, Color tint) override;
    void Text(std::string_view utf8, style::Face face, float sizePx, Color color, Vec2 at) override;
    void KeptText(std::string_view utf8, style::Face face, float sizePx, Color color, Vec2 at, TextSlot& slot) override;
    float MeasureText(std::string_view utf8, style::Face face, float sizePx) override;
    float LineHeight(style::Face face, float sizePx) override;
    void SetClip(const Rect* px) override;
    SpriteRef Skin(std::string_view name) override;
    Backend& backend() { return backend_; }

  private:
    Backend& backend_;
    bool clipped_ = false;
};

// The 9-slice borders of a skin picture (left, top, right, bottom), by its name.
void SkinBorders(std::string_view name, float out[4]);

}  // namespace qe::ui
