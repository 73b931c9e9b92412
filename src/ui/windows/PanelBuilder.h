#pragma once
// The content of a window or tab: one line per call. The rules of what a call shows (empty texts show
// nothing, first letters upper-cased, rich text split into lines) live here; a backend only draws.
#include <functional>
#include <string>
#include <vector>

#include "library/OrderedMap.h"

namespace UI {

class PanelBuilder {
public:
    using Action = std::function<void()>;
    virtual ~PanelBuilder() = default;

    void AddHeaderLabel(const std::string& text);
    void AddHeaderLabelT(const std::string& key);
    // Nothing for an empty text.
    void AddLabel(const std::string& text);
    void AddLabelT(const std::string& key);
    void AddImageLabel(const std::string& text, const std::string& icon);
    // With the icon "yes" when met, else "no".
    void AddImageLabel(const std::string& text, bool met);
    // "title: data"; nothing when data is empty.
    void AddSubLabel(const std::string& title, const std::string& data, const std::string& icon = "");
    // The translated title, ": " and data; nothing for an empty text, 0, or a number below 0.01.
    void AddSubLabelT(const std::string& title, const std::string& data, const std::string& icon = "");
    void AddSubLabelT(const std::string& title, int data, const std::string& icon = "");
    void AddSubLabelT(const std::string& title, double data, const std::string& icon = "");
    // Lines split at ";;" and line breaks: "# " header, "@IL@icon@text" image label, "@F@res" a text resource.
    void RichText(const std::string& text);
    // A failing action is shown in the error window (which raises it again, wrapped).
    void AddButton(const std::string& title, Action action, const std::string& sound = "click");
    void AddButtonT(const std::string& key, Action action, const std::string& sound = "click");
    void AddImageTextButton(const std::string& text, const std::string& icon, Action action,
                            const std::string& sound = "click");
    void AddCheckbox(bool value, const std::string& title, std::function<void(bool)> save,
                     const std::string& sound = "checkBoxClick");
    void AddSlider(int min, int max, int value, std::function<void(int)> save);
    void AddInput(const std::string& title, const std::string& value, std::function<void(const std::string&)> save);
    void AddInputRandom(const std::string& title, const std::string& value,
                        std::function<void(const std::string&)> save, std::function<std::string()> random);
    // A choice calls save with the value at the chosen position.
    void AddDropdown(const std::vector<std::string>& values, const std::string& value,
                     const std::vector<std::string>& titles, std::function<void(const std::string&)> save);
    void AddImage(const std::string& sprite);
    // A header with the translated title, then one image label per resource and amount.
    void AddResT(const std::string& title, const Tools::OrderedMap<std::string, int>& res);

protected:
    virtual void DrawHeader(const std::string& text) = 0;
    virtual void DrawLabel(const std::string& text) = 0;
    virtual void DrawImageLabel(const std::string& text, const std::string& icon) = 0;
    virtual void DrawButton(const std::string& text, const std::string& icon, Action action,
                            const std::string& sound) = 0;
    virtual void DrawCheckbox(bool value, const std::string& title, std::function<void(bool)> save,
                              const std::string& sound) = 0;
    virtual void DrawSlider(int min, int max, int value, std::function<void(int)> save) = 0;
    // random is empty for a plain input.
    virtual void DrawInput(const std::string& placeholder, const std::string& value,
                           std::function<void(const std::string&)> save, std::function<std::string()> random) = 0;
    virtual void DrawDropdown(const std::vector<std::string>& titles, int selected,
                              std::function<void(int)> choose) = 0;
    virtual void DrawImage(const std::string& sprite) = 0;

    // Runs an action; an error goes to the error window.
    static Action Guard(Action action);
};

}  // namespace UI
