#pragma once
// Works the widgets the way a player would: finds them by their text, moves the pointer onto them,
// clicks with a button, types into the focused field, picks dropdown entries and drags sliders.
// Without a backend it feeds qe::ui::UiSystem directly (widget tests); with the headless backend it
// injects events and runs whole app frames (game flows).
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace qe {
class HeadlessBackend;
}

namespace qe::ui {

class Dropdown;
class Slider;

class UiDriver {
  public:
    UiDriver() = default;
    explicit UiDriver(HeadlessBackend* app) : app_(app) {}

    // The shown widget showing `text` (a text equal to it, or an object of that name), as the object
    // that takes its clicks when there is one; nullptr when nothing on any canvas shows it.
    SceneObject* Find(const std::string& text) const;
    // Every text on shown canvases, in drawing order (for failure messages).
    std::vector<std::string> Texts() const;

    // Clicks the centre of the widget. False when it is not found, or something lies over it.
    bool Click(const std::string& text, PointerButton button = PointerButton::Left);
    bool Click(SceneObject& widget, PointerButton button = PointerButton::Left);
    void ClickAt(Vec2 px, PointerButton button = PointerButton::Left);
    bool Hover(const std::string& text);
    void MoveTo(Vec2 px);
    void Wheel(Vec2 px, float steps);
    // Presses at `from`, moves to `to` in a few steps, releases.
    void Drag(Vec2 from, Vec2 to);

    // Text and editing keys to the focused field.
    void Type(const std::string& utf8);
    void Press(EditKey key);

    // Opens the dropdown and clicks the entry titled `title`; false when either is not there.
    bool Pick(Dropdown& dropdown, const std::string& title);
    // Drags the slider's knob to where `value` lies.
    void DragTo(Slider& slider, int value);

    // The pixel centre of a widget (after a layout).
    Vec2 CenterOf(SceneObject& widget) const;
    // Runs one frame with no new input.
    void Step();
    Vec2 Pointer() const { return pointer_; }

  private:
    void Frame(UiInput in);
    void Sync() const;
    HeadlessBackend* app_ = nullptr;
    Vec2 pointer_{-1, -1};
    bool held_[3] = {false, false, false};
};

}  // namespace qe::ui
