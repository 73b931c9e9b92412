#pragma once
// Makers and updaters of buttons, the message window and the error guard every button click runs in.
#include <functional>
#include <string>

#include "engine/Sprite.h"
#include "engine/ui/Button.h"

namespace UI {

class UIHelper {
  public:
    using Action = std::function<void()>;

    // action inside the error guard, then sound (not played when the action failed); "" = no sound.
    static qe::ui::Button& CreateButton(const std::string& title, qe::SceneObject& parent, Action action,
                                        const std::string& sound);
    static qe::ui::Button& CreateImageTextButton(const std::string& title, const qe::SpritePtr& icon,
                                                 qe::SceneObject& parent, Action action, const std::string& sound);

    // Names the object title and shows the capitalised title.
    static void UpdateButtonText(qe::ui::Button& button, const std::string& title);
    static void UpdateButtonImage(qe::ui::Button& button, const qe::SpritePtr& icon);
    static void UpdateButtonImageColor(qe::ui::Button& button, qe::Color color);
    // Removes every shown object below go; go and its hidden children stay.
    static void ClearChild(qe::SceneObject& go);
    // Pointer enters / leaves the button (can be called more than once; not guarded).
    static void HoverEnter(qe::ui::Button& button, std::function<void()> enter, std::function<void()> exit);

    // A window with the title, the rich text and the close button.
    static void ShowOk(const std::string& title, const std::string& desc);

    // Runs action; an error goes to the error window, which raises it again wrapped.
    static void Guard(const Action& action);
    // The shown text of a button (its first child).
    static std::string ButtonText(qe::ui::Button& button);
};

}  // namespace UI
