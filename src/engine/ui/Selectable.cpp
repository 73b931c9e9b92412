/*
 * Derives the look of a clickable widget from its flags and the groups above it. The state is
 * computed on each request rather than stored, so a change to a group shows at the next query.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Style.h"
#include "engine/ui/Tree.h"

namespace qe::ui {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at the widget's own object, so a group there counts too; one disabled group
    // at any level is enough.
    for (SceneObject* o = &Object(); o; o = ParentOf(*o))
        if (auto* g = o->GetComponent<CanvasGroup>(); g && !g->interactable) return false;
    return true;
}

LookState Selectable::State() const {
    if (!IsInteractable()) return LookState::Disabled;
    // A press shows only while the pointer is still over the widget: dragging off gives Normal,
    // and coming back with the button held gives Pressed again.
    if (pressed_ && hovered_) return LookState::Pressed;
    if (hovered_) return LookState::Hover;
    return LookState::Normal;
}

void Selectable::AdjustLook(Image& image, std::string& skin, Flat& flat, Color&) const {
    // These images never get a button skin, and a disabled row simply stays plain.
    if (image.FlatLook() == Flat::None || image.FlatLook() == Flat::Highlight) {
        // Rows of a list: plain until the pointer is over them.
        skin.clear();
        bool lit = State() == LookState::Hover || State() == LookState::Pressed;
        flat = lit ? Flat::Highlight : Flat::None;
        return;
    }
    switch (State()) {
    case LookState::Normal:
        skin = style::SkinButton;
        flat = Flat::Button;
        break;
    case LookState::Hover:
        skin = style::SkinButtonHover;
        flat = Flat::ButtonHover;
        break;
    case LookState::Pressed:
        skin = style::SkinButtonPressed;
        flat = Flat::ButtonPressed;
        break;
    case LookState::Disabled:
        skin = style::SkinButtonDisabled;
        flat = Flat::ButtonDisabled;
        break;
    }
}

Selectable* OwningSelectable(SceneObject& obj) {
    // The object's own widgets win over the parent's, and the search stops there: a selectable two
    // levels up is not found.
    for (Widget* b : WidgetsOf(obj))
        if (auto* s = dynamic_cast<Selectable*>(b)) return s;
    if (SceneObject* p = ParentOf(obj))
        for (Widget* b : WidgetsOf(*p))
            if (auto* s = dynamic_cast<Selectable*>(b)) return s;
    return nullptr;
}

}  // namespace qe::ui
