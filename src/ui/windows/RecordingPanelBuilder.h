#pragma once
// A panel that keeps its lines as data: for tests and headless runs.
#include <optional>

#include "ui/windows/PanelBuilder.h"

namespace UI {

class RecordingPanelBuilder : public PanelBuilder {
public:
    struct Line {
        std::string kind;  // "header", "label", "image", "button", "checkbox", "slider", "input", "dropdown", "picture"
        std::string text;
        std::string icon;
        Action action;                                  // buttons
        std::function<void(bool)> toggle;               // checkboxes
        std::function<void(int)> slide;                 // sliders, dropdowns (index)
        std::function<void(const std::string&)> input;  // inputs
        std::vector<std::string> titles;                // dropdowns
        int value = 0;                                  // slider value, dropdown index, checkbox state
    };
    std::vector<Line> lines;

    // "kind:text" per line, for compact expectations.
    std::vector<std::string> Texts() const;
    // The first line of the kind whose text is text.
    Line* Find(const std::string& kind, const std::string& text);
    // Presses the button titled text; false when there is none.
    bool Click(const std::string& text);

protected:
    void DrawHeader(const std::string& text) override;
    void DrawLabel(const std::string& text) override;
    void DrawImageLabel(const std::string& text, const std::string& icon) override;
    void DrawButton(const std::string& text, const std::string& icon, Action action, const std::string& sound) override;
    void DrawCheckbox(bool value, const std::string& title, std::function<void(bool)> save,
                      const std::string& sound) override;
    void DrawSlider(int min, int max, int value, std::function<void(int)> save) override;
    void DrawInput(const std::string& placeholder, const std::string& value,
                   std::function<void(const std::string&)> save, std::function<std::string()> random) override;
    void DrawDropdown(const std::vector<std::string>& titles, int selected, std::function<void(int)> choose) override;
    void DrawImage(const std::string& sprite) override;
};

}  // namespace UI
