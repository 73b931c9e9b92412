/*
 * Declares the hooks through which a panel gets its widgets; the base class calls them, and each
 * one adds a single widget to the panel. Callers must be ready for null from the label, slider,
 * dropdown and image hooks, which give it when the template lacks the component.
 */
#pragma once
// The panel builder that makes real widgets from the templates of UIElements.
#include "library/PanelBuilder.h"

namespace UI {

class WidgetPanelBuilder : public PanelBuilder {
  public:
    // A new builder from the template "panelBuilder" as the last child of parent.
    static PanelBuilder& Create(qe::SceneObject& parent);

  protected:
    qe::SceneObject* DrawHeader(const std::string& shown) override;
    // The text shown is separate from raw, which supplies the object's name and height.
    qe::ui::Text* DrawLabel(const std::string& shown, const std::string& raw) override;
    qe::SceneObject* DrawImageLabel(const std::string& text, const std::string& iconKey,
                                    const qe::SpritePtr& icon) override;
    qe::ui::Button* DrawButton(const std::string& raw, const std::string& iconKey, const qe::SpritePtr& icon,
                               bool withIcon, Action action, const std::string& sound) override;
    qe::ui::Toggle* DrawCheckbox(bool value, const std::string& title, std::function<void(bool)> save,
                                 const std::string& sound) override;
    qe::ui::Slider* DrawSlider(int min, int max, int value, std::function<void(int)> save) override;
    // A non-empty random function adds a button that fills the field.
    qe::SceneObject* DrawInput(const std::string& placeholder, const std::string& value,
                               std::function<void(const std::string&)> save,
                               std::function<std::string()> random) override;
    qe::ui::Dropdown* DrawDropdown(const std::vector<std::string>& titles, int selected,
                                   std::function<void(int)> choose) override;
    // Also gives null, and adds nothing, when no picture is found.
    qe::ui::Image* DrawImage(const std::string& iconKey, const qe::SpritePtr& icon) override;
};

}  // namespace UI
