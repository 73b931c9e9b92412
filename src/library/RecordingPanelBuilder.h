#pragma once
// A panel that keeps its lines as data instead of widgets: the action windows of window-less runs
// record into it, and tests read what a record or a requirement writes into a panel, without a scene.
#include <optional>

#include "library/PanelBuilder.h"

namespace UI {

class RecordingPanelBuilder : public PanelBuilder {
  public:
    struct Line {
        std::string kind;  // "header", "label", "image", "button", "checkbox", "slider", "input", "dropdown", "picture"
        std::string text;
        std::string icon;
        Action action;                                  // buttons (guarded)
        std::function<void(bool)> toggle;               // checkboxes
        std::function<void(int)> slide;                 // sliders, dropdowns (index)
        std::function<void(const std::string&)> input;  // inputs
        std::vector<std::string> titles;                // dropdowns
        int value = 0;                                  // slider value, dropdown index, checkbox state
        std::string sound;                              // buttons, checkboxes
    };
    std::vector<Line> lines;

    int Count() const override { return static_cast<int>(lines.size()); }
    // "kind:text" (and "@icon" when there is one) per line.
    std::vector<std::string> Texts() const;
    // The first line of the kind whose text is text.
    Line* Find(const std::string& kind, const std::string& text);
    // Presses the button titled text; false when there is none.
    bool Click(const std::string& text);

  protected:
    qe::SceneObject* DrawHeader(const std::string& shown) override;
    qe::ui::Text* DrawLabel(const std::string& shown, const std::string& raw) override;
    qe::SceneObject* DrawImageLabel(const std::string& text, const std::string& iconKey,
                                    const qe::SpritePtr& icon) override;
    qe::ui::Button* DrawButton(const std::string& raw, const std::string& iconKey, const qe::SpritePtr& icon,
                               bool withIcon, Action action, const std::string& sound) override;
    qe::ui::Toggle* DrawCheckbox(bool value, const std::string& title, std::function<void(bool)> save,
                                 const std::string& sound) override;
    qe::ui::Slider* DrawSlider(int min, int max, int value, std::function<void(int)> save) override;
    qe::SceneObject* DrawInput(const std::string& placeholder, const std::string& value,
                               std::function<void(const std::string&)> save,
                               std::function<std::string()> random) override;
    qe::ui::Dropdown* DrawDropdown(const std::vector<std::string>& titles, int selected,
                                   std::function<void(int)> choose) override;
    qe::ui::Image* DrawImage(const std::string& iconKey, const qe::SpritePtr& icon) override;
};

}  // namespace UI
