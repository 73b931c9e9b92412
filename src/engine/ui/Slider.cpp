/*
 * Maps a pointer position to an integer in a range and draws the groove and knob for it. Dragging
 * goes through ValueAt to SetValue, which stores the clamped value, refreshes the text and then
 * fires if the value changed. Track is shared by hit mapping and drawing, so the knob sits where
 * the pointer maps.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/ui/Painter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tree.h"

namespace qe::ui {
namespace {

Text* FirstText(SceneObject& obj) {
    // Depth first: a child's own text, then its descendants, then the next child.
    for (SceneObject* c : ChildrenOf(obj)) {
        if (auto* t = c->GetComponent<Text>()) return t;
        if (Text* t = FirstText(*c)) return t;
    }
    return nullptr;
}

}  // namespace

void Slider::SetRange(int min, int max) {
    if (max < min) std::swap(min, max);
    min_ = min;
    max_ = max;
    // Setting the old value again clamps it to the new range: 80 becomes 50 when the range turns
    // to 0 to 50.
    SetValueWithoutNotify(value_);
}

void Slider::SetValue(int value) {
    int before = value_;
    SetValueWithoutNotify(value);
    // Compares the clamped result, so asking for 150 while already at a maximum of 100 fires
    // nothing.
    if (value_ != before) Guarded("change of " + Describe(), [this] { onValueChanged.Invoke(value_); });
}

void Slider::SetValueWithoutNotify(int value) {
    value_ = std::clamp(value, min_, max_);
    ShowValue();
}

void Slider::ShowValue() {
    if (!showValue) return;
    if (Text* t = FirstText(Object())) t->SetValue(std::to_string(value_));
}

Rect Slider::Track() const {
    const Rect& r = const_cast<Slider*>(this)->Bounds().rect;
    // Half the knob's width is kept free at both ends, so the knob stays inside the slider at its
    // minimum.
    float knobHalf = 6;
    float textW = showValue ? valueTextWidth : 0;
    return {r.x + knobHalf, r.y, std::max(0.f, r.w - textW - 2 * knobHalf), r.h};
}

int Slider::ValueAt(float x) const {
    Rect t = Track();
    // Avoids dividing by a zero track width, as in a slider too narrow for its text.
    if (max_ == min_ || t.w <= 0) return min_;
    float f = std::clamp((x - t.x) / t.w, 0.f, 1.f);
    // With a range of 0 to 100 and a width of 200, the track is 148 wide and starts at 6, so a
    // pointer 80 units in gives 74 / 148 and the value 50.
    return min_ + static_cast<int>(std::lround(f * (max_ - min_)));
}

void Slider::OnDrag(Vec2 position, Vec2) {
    if (!IsInteractable()) return;
    SetValue(ValueAt(position.x));
}

void Slider::Draw(DrawContext& ctx) {
    Rect t = Track();
    float s = ctx.scale;
    Color dim = IsInteractable() ? Color{} : style::Disabled;
    Color alpha{1, 1, 1, ctx.alpha};
    Rect groove{t.x - 6, t.y + t.h / 2 - 4, t.w + 12, 8};
    SpriteRef g = ctx.painter->Skin(style::SkinSlider);
    if (g)
        DrawSprite(*ctx.painter, g, groove.Scaled(s), dim * alpha, s);
    else
        DrawFlat(*ctx.painter, Flat::Groove, groove.Scaled(s), dim * alpha, s);
    // An empty range would divide zero by zero, so the knob rests at the left end.
    float f = max_ == min_ ? 0 : float(value_ - min_) / float(max_ - min_);
    Rect knob{t.x + f * t.w - 6, t.y + t.h / 2 - 8, 12, 16};
    SpriteRef k = ctx.painter->Skin(style::SkinSliderKnob);
    Color hover =
        State() == LookState::Hover || State() == LookState::Pressed ? Color{1.15f, 1.15f, 1.15f, 1} : Color{};
    if (k)
        DrawSprite(*ctx.painter, k, knob.Scaled(s), dim * alpha * hover, s);
    else
        DrawFlat(*ctx.painter, Flat::Knob, knob.Scaled(s), dim * alpha * hover, s);
}

}  // namespace qe::ui
