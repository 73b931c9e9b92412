/*
 * Connects a text editor object, edit_, with the two child texts that show its content. Typing,
 * keys and SetValue change edit_ first; a real change then goes through Changed, which refreshes
 * the children before it tells the listeners. The focus is kept by the UiSystem, which knows a
 * single focused widget, and losing it raises onEndEdit. Draw aligns the text and paints the caret
 * by measuring the string.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/App.h"
#include "engine/ui/Painter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tree.h"

namespace qe::ui {
namespace {

// The order of the children matters: the first must be the placeholder and the second the shown
// text. Null comes back when the child or its Text is missing, and callers check for it.
Text* TextChild(SceneObject& obj, size_t index) {
    auto children = ChildrenOf(obj);
    return index < children.size() ? children[index]->GetComponent<Text>() : nullptr;
}

}  // namespace

Text* InputField::Placeholder() const { return TextChild(Object(), 0); }
Text* InputField::Display() const { return TextChild(Object(), 1); }

void InputField::SetValue(const std::string& text) {
    std::string before = edit_.Text();
    edit_.SetText(text);
    // Setting the text it already holds fires nothing.
    if (edit_.Text() != before) Changed();
    Refresh();
}

void InputField::SetValueWithoutNotify(const std::string& text) {
    edit_.SetText(text);
    Refresh();
}

bool InputField::Focused() const { return UiSystem::Get().Focused() == this; }
void InputField::Focus() {
    if (IsInteractable()) UiSystem::Get().SetFocus(this);
}
void InputField::Unfocus() {
    if (Focused()) UiSystem::Get().SetFocus(nullptr);
}

void InputField::TypeText(const std::string& utf8) {
    if (!IsInteractable()) return;
    if (edit_.Insert(utf8)) Changed();
    Refresh();
}

void InputField::PressKey(EditKey key) {
    if (!IsInteractable()) return;
    bool changed = false;
    switch (key) {
    case EditKey::Backspace: changed = edit_.Backspace(); break;
    case EditKey::Delete: changed = edit_.Delete(); break;
    case EditKey::Left: edit_.Left(); break;
    case EditKey::Right: edit_.Right(); break;
    case EditKey::Home: edit_.Home(); break;
    case EditKey::End: edit_.End(); break;
    case EditKey::Enter:
    // Both keys only give up the focus; the text typed so far stays, on Escape too.
    case EditKey::Escape: Unfocus(); return;
    }
    if (changed) Changed();
    Refresh();
}

void InputField::OnFocusChanged(bool focused) {
    // Fires whether or not the text was changed during the edit.
    if (!focused) onEndEdit.Invoke(edit_.Text());
}

void InputField::Changed() {
    // Done before the listeners run, so they find the shown text in step with the value.
    Refresh();
    // Listeners get a copy: one that sets the text again must not pull the string from under others.
    std::string now = edit_.Text();
    Guarded("change of " + Describe(), [&] { onValueChanged.Invoke(now); });
}

void InputField::Refresh() {
    // The placeholder's whole object is switched, so it shows only while the field is empty.
    if (Text* p = Placeholder()) p->Object().SetActive(edit_.Text().empty());
    if (Text* d = Display()) d->SetValue(edit_.Text());
}

void InputField::Draw(DrawContext& ctx) {
    Text* d = Display();
    if (!d) return;
    const Rect& r = d->Bounds().rect;
    float s = ctx.scale;
    float size = d->fontSize * s;
    Painter& p = *ctx.painter;
    const std::string& text = edit_.Text();
    float full = p.MeasureText(text, d->face, size);
    // A text wider than the field shows its end, where the typing happens (the field clips the rest).
    bool overflow = full > r.w * s;
    // Written at each drawing, so an alignment set on the child text does not last; textAlign is
    // the one to set.
    d->align = overflow ? HAlign::Right : textAlign;
    // The caret shows in the first half of each second: at 3.2 it is drawn, at 3.7 it is not.
    if (!Focused() || std::fmod(App::Get().Time(), 1.0) >= 0.5) return;  // the caret blinks once a second
    // Caret() is used as a byte offset into the UTF-8 text, not as a count of characters.
    float before = p.MeasureText(std::string_view(text).substr(0, edit_.Caret()), d->face, size);
    // The start has to follow the alignment chosen above, or the caret leaves the letters. Centred
    // at scale 1, a text of 40 in a field at x = 10 with width 100 starts at 40; with 15 before
    // the caret, it stands at 55.
    float start = r.x * s;
    if (overflow || textAlign == HAlign::Right)
        start = r.Right() * s - full;
    else if (textAlign == HAlign::Center)
        start = r.x * s + (r.w * s - full) / 2;
    float x = start + before;
    float h = p.LineHeight(d->face, size);
    // Centred in the height of the field and at least one pixel wide, so it does not vanish at
    // small scales.
    p.Fill({x, r.y * s + (r.h * s - h) / 2, std::max(1.f, s), h}, WithAlpha(style::Gold, ctx.alpha));
}

}  // namespace qe::ui
