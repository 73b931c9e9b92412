#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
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

void Text::SetValue(std::string text) { text_ = utf8::Sanitize(text); }

std::vector<std::string> Text::Lines(float width) const {
    Painter& p = UiSystem::Get().painter();
    float s = ScaleOf(Object());
    float px = fontSize * s;
    MeasureFn measure = [&](std::string_view piece) { return p.MeasureText(piece, face, px) / s; };
    return WrapLines(text_, wrap ? width : 0, measure);
}

float Text::LineHeight() const {
    float s = ScaleOf(Object());
    return UiSystem::Get().painter().LineHeight(face, fontSize * s) / s;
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
    if (Selectable* owner = OwningSelectable(Object()); owner && !owner->IsInteractable())
        c = WithAlpha(style::DisabledText, c.a);
    c.a *= ctx.alpha;
    Painter& p = *ctx.painter;
    float lineH = p.LineHeight(face, px);
    MeasureFn measure = [&](std::string_view piece) { return p.MeasureText(piece, face, px); };
    std::vector<std::string> lines = WrapLines(text_, wrap ? r.w * s : 0, measure);
    float block = lines.size() * lineH;
    float y = r.y * s;
    if (valign == VAlign::Middle) y += (r.h * s - block) / 2;
    if (valign == VAlign::Bottom) y += r.h * s - block;
    for (const std::string& line : lines) {
        float w = measure(line);
        float x = r.x * s;
        if (align == HAlign::Center) x += (r.w * s - w) / 2;
        if (align == HAlign::Right) x += r.w * s - w;
        if (!line.empty()) p.Text(line, face, px, c, {x, y});
        y += lineH;
    }
}

}  // namespace qe::ui
