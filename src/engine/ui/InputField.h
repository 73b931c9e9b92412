#pragma once
// A one-line text field: child 0 is the placeholder text, shown while the field is empty; child 1
// the text as typed. Clicking it takes the keyboard focus; while it has focus, typed text and the
// editing keys go to it and game key bindings stay quiet (see HasTextFocus).
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEdit.h"
#include "engine/ui/UiSystem.h"

namespace qe::ui {

class InputField : public Selectable {
  public:
    const std::string& Value() const { return edit_.Text(); }
    // Fires onValueChanged when the text changes.
    void SetValue(const std::string& text);
    void SetValueWithoutNotify(const std::string& text);
    size_t Caret() const { return edit_.Caret(); }

    // Every edit and every code-set change.
    Event<const std::string&> onValueChanged;
    // Enter, or focus lost.
    Event<const std::string&> onEndEdit;

    bool Focused() const;
    void Focus();
    void Unfocus();

    void TypeText(const std::string& utf8);
    void PressKey(EditKey key);
    void OnFocusChanged(bool focused);

    // Where the text sits while it fits; a longer text shows its end.
    HAlign textAlign = HAlign::Left;

    Text* Placeholder() const;
    Text* Display() const;

    void Start() override { Refresh(); }
    void Draw(DrawContext& ctx) override;
    bool IsHitTarget() const override { return true; }
    bool ClipsChildren() const override { return true; }

  private:
    void Changed();
    void Refresh();
    TextEdit edit_;
};

}  // namespace qe::ui
