#pragma once
// Base of the widgets a player works: an interactable flag (off, or off in a group above, ignores the
// pointer and looks disabled) and the hover and pressed states the look follows.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

namespace qe::ui {

enum class LookState { Normal, Hover, Pressed, Disabled };

class Selectable : public Widget {
  public:
    bool interactable = true;
    // The flag itself and every canvas group above.
    bool IsInteractable() const;
    LookState State() const;

    // Adjusts an image that shows this widget (the widget's own, or a child marked to follow it).
    virtual void AdjustLook(Image& image, std::string& skin, Flat& flat, Color& tint) const;

    bool TakesClicks() const override { return true; }
    void OnPointerEnter() override { hovered_ = true; }
    void OnPointerExit() override { hovered_ = false; }
    void OnPointerDown(PointerButton b, Vec2) override {
        if (b == PointerButton::Left) pressed_ = true;
    }
    void OnPointerUp(PointerButton b, Vec2) override {
        if (b == PointerButton::Left) pressed_ = false;
    }

  private:
    bool hovered_ = false;
    bool pressed_ = false;
};

// The selectable a text or image belongs to: on its own object or its parent's. nullptr if none.
Selectable* OwningSelectable(SceneObject& obj);

}  // namespace qe::ui
