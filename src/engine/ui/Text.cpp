/*
 * Wraps, measures and draws a label's string. Sizes are handled in pixels here, and canvas units
 * are converted through the scale of the nearest canvas above. Draw settles the colour, shrinks
 * the font if allowed, fetches the wrapped lines and places each one by the alignment fields. The
 * wrapped lines and the shrunk size are cached beside the inputs they came from, so a changed
 * public field is noticed at the next call.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/Redraw.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Painter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Tree.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace qe::ui {
namespace {

float ScaleOf(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = ParentOf(const_cast<SceneObject&>(*o)))
        if (auto* c = const_cast<SceneObject*>(o)->GetComponent<Canvas>()) return c->Scale();
    return 1;
}

}  // namespace

bool Text::OnLightSurface() const {
    // The nearest drawn surface at or above the text decides (parents draw before their children).
    for (SceneObject* o = &Object(); o; o = ParentOf(*o)) {
        if (auto* img = o->GetComponent<Image>())
            if (auto light = img->LightSurface()) return *light;
        if (o->GetComponent<Canvas>()) break;
    }
    return false;
}

void Text::SetValue(std::string text) {
    std::string value = utf8::Sanitize(text);
    if (value == text_) return;
    text_ = std::move(value);
    UiSystem::ContentChanged();
    RequestRedraw();
}

const std::vector<std::string>& Text::LinesPx(float widthPx, float sizePx) const {
    Wrapped& c = cache_;
    int painter = UiSystem::Get().PainterGeneration();
    // Every input of the wrapping is part of the key, the painter generation included, because
    // widths measured by an earlier painter may not hold. The returned reference shows new content
    // once a later call uses other sizes.
    if (c.text != text_ || c.widthPx != widthPx || c.sizePx != sizePx || c.face != face || c.wrap != wrap ||
        c.painter != painter) {
        Painter& p = UiSystem::Get().painter();
        MeasureFn measure = [&](std::string_view piece) { return p.MeasureText(piece, face, sizePx); };
        // With wrapping off the width goes in as 0, which WrapLines takes as breaking at newlines
        // only.
        c = {text_, widthPx, sizePx, face, wrap, painter, WrapLines(text_, wrap ? widthPx : 0, measure)};
    }
    return c.lines;
}

std::vector<std::string> Text::Lines(float width) const {
    float s = ScaleOf(Object());
    return LinesPx(width * s, fontSize * s);
}

float Text::LineHeight() const {
    float s = ScaleOf(Object());
    return UiSystem::Get().painter().LineHeight(face, fontSize * s) / s;
}

float Text::FitPx(float widthPx, float sizePx) const {
    Fitted& f = fit_;
    int painter = UiSystem::Get().PainterGeneration();
    if (f.text != text_ || f.widthPx != widthPx || f.sizePx != sizePx || f.minShrink != minShrink || f.face != face ||
        f.painter != painter) {
        float full = UiSystem::Get().painter().MeasureText(text_, face, sizePx);
        // Text 200 px wide at size 20 in a 100 px space needs size 10. With minShrink 0.8 the
        // floor of 16 wins, and the line still sticks out.
        float px = full > widthPx ? std::max(sizePx * minShrink, sizePx * widthPx / full) : sizePx;
        f = {text_, widthPx, sizePx, minShrink, face, painter, px};
    }
    return f.px;
}

float Text::PreferredHeight(float width) {
    if (text_.empty()) return 0;
    return Lines(width).size() * LineHeight();
}

void Text::Draw(DrawContext& ctx) {
    if (text_.empty()) return;
    const Rect& r = Bounds().rect;
    float s = ctx.scale;
    float px = fontSize * s;
    Color c = color;
    // The disabled colour keeps the label's own alpha, and it is chosen before the ink step so
    // that it is adapted to light surfaces too.
    if (Selectable* owner = OwningSelectable(Object()); owner && !owner->IsInteractable())
        c = WithAlpha(style::DisabledText, c.a);
    if (OnLightSurface()) c = style::InkFor(c);
    c.a *= ctx.alpha;
    Painter& p = *ctx.painter;
    if (!wrap && minShrink < 1.0f && r.w > 0) px = FitPx(r.w * s, px);
    float lineH = p.LineHeight(face, px);
    auto measure = [&](std::string_view piece) { return p.MeasureText(piece, face, px); };
    const std::vector<std::string>& lines = LinesPx(r.w * s, px);
    float block = lines.size() * lineH;
    float y = r.y * s;
    // A block taller than the rectangle gives a negative offset: 50 px of lines in 30 px start 10
    // px above the top.
    if (valign == VAlign::Middle) y += (r.h * s - block) / 2;
    if (valign == VAlign::Bottom) y += r.h * s - block;
    // Slots pair with lines by index, so an empty line keeps its slot although nothing is drawn
    // for it.
    if (slots_.size() != lines.size()) slots_.resize(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        float w = measure(line);
        float x = r.x * s;
        if (align == HAlign::Center) x += (r.w * s - w) / 2;
        if (align == HAlign::Right) x += r.w * s - w;
        if (!line.empty()) p.KeptText(line, face, px, c, {x, y}, slots_[i]);
        y += lineH;
    }
}

}  // namespace qe::ui
