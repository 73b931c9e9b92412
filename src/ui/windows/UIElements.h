#pragma once
// The widget templates of a scene that shows windows, held by the component on the object "UI".
// Each template makes its widget as the last child of a parent, with a fixed child structure that
// the makers and updaters rely on; a scene may swap a template for one of its own look.
#include <functional>
#include <string>

#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Toggle.h"

namespace UI {

using Template = std::function<qe::SceneObject&(qe::SceneObject& parent)>;

class UIElements : public qe::Component {
  public:
    UIElements();

    // In order: what each template makes and the structure relied on.
    Template button;           // text button; child 0 the text
    Template imageTextButton;  // child 0 the text, child 1 the icon
    Template panelLabel;       // a text on the object itself
    Template input;            // input field; child 0 the placeholder
    Template inputRandom;      // input field; child 0 the placeholder, child 2 the button
    Template splitWindow;      // carries WindowBuilderSplit; title = child 1 of child 0
    Template imageButton;      // button with a child "Image" and pointer events for hovering
    Template panelBuilder;     // carries PanelBuilder
    Template imageLabel;       // child 0 the icon, child 1 the text
    Template headerLabel;      // child 1 the text
    Template panelWindow;      // carries WindowPanelBuilder; child 0 the frame, its child 2 the content
    Template tabWindow;        // carries WindowTabBuilder
    Template checkBox;         // toggle; child 1 the text
    Template panelSplit;       // carries PanelBuilderSplit
    Template dropdown;         // dropdown without entries
    Template slider;           // slider; its first text shows the value
    Template panelImage;       // an image
    Template imageCounter;     // an image; child 0 the number
    Template animationHelper;  // the frame-animation object of map fields

    // The component on "UI" of the current scene; throws when the scene has none.
    static UIElements& Get();
    static UIElements* Find();

    // sound is played first, then action runs inside the error guard; no action: no click handling.
    static qe::ui::Button& CreateImageButton(const qe::SpritePtr& icon, qe::SceneObject& parent,
                                             std::function<void()> action, const std::string& sound);
    static void AddButtonSound(qe::ui::Button& button, const std::string& sound);
    static qe::SceneObject& CreateImageLabel(qe::SceneObject& parent, const std::string& title,
                                             const qe::SpritePtr& icon);
    static qe::SceneObject& CreateImageLabel(qe::SceneObject& parent, const std::string& title,
                                             const std::string& icon);
    static qe::SceneObject& CreateHeaderLabel(qe::SceneObject& parent, const std::string& title);
    static qe::ui::Toggle& CreateCheckBox(qe::SceneObject& parent, const std::string& title,
                                          std::function<void(bool)> action);
    // Named icon + count ("gold12").
    static qe::SceneObject& CreateImageCounter(qe::SceneObject& parent, int count, const std::string& icon);
};

// The templates of the standard look; also used where a scene holds no "UI" (unit tests).
UIElements& DefaultElements();

}  // namespace UI
