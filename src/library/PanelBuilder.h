#pragma once
// Fills one panel top to bottom with labels, headers, icon labels, pictures, buttons and inputs.
// Labels and pictures get their heights by fixed rules and CalcSize makes the panel as high as its
// shown children, so a window can take its own height from its content. The rules of what a call
// adds (empty texts add nothing, capitals, rich text) live here, so records, requirements and actions
// fill panels without knowing the windows; the Draw hooks are made by the ui (UI::WidgetPanelBuilder
// makes the widgets) or by a recording panel (tests) that keeps them as lines instead.
#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "library/OrderedMap.h"

namespace qe::ui {
class Button;
class Dropdown;
class Image;
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace qe::ui

namespace Libraries {
class BaseData;
}

namespace UI {

class PanelBuilder : public qe::Component {
  public:
    using Action = std::function<void()>;

    // The container that receives the widgets (a stack without spacing).
    qe::Handle<qe::SceneObject> panel;

    // The panel's height becomes the sum of its shown children's heights, each truncated.
    void CalcSize();
    // Direct children of the panel, shown or hidden.
    virtual int Count() const;

    // --- text ---
    qe::ui::Text* AddLabel(const std::string& title);
    void AddLabelT(const std::string& key);
    qe::SceneObject* AddHeaderLabel(const std::string& title);
    void AddHeaderLabelT(const std::string& key);
    // Pieces split at ";;" and line breaks: "# " header, "@IL@icon@text" icon label, other "@" an error
    // line, else a label; a whole text "@F@path" is read from a text resource first.
    void RichText(const std::string& desc);

    // --- icon labels (text shown unchanged) ---
    qe::SceneObject* AddImageLabel(const std::string& title, const std::string& icon);
    qe::SceneObject* AddImageLabel(const std::string& title, const qe::SpritePtr& icon);
    // The icon "yes" when met, "no" otherwise.
    qe::SceneObject* AddImageLabel(const std::string& title, bool met);
    qe::SceneObject* AddImageLabel(const std::string& title, const char* icon) {
        return AddImageLabel(title, std::string(icon));
    }
    // "title: data" as a label (no icon) or an icon label; nothing when data is empty.
    void AddSubLabel(const std::string& title, const std::string& data, const std::string& icon = "");
    void AddSubLabel(const std::string& title, const std::string& data, const qe::SpritePtr& icon);
    // The translated title, ": " and data; nothing for "", 0, or |x| < 0.01.
    void AddSubLabelT(const std::string& title, const std::string& data, const std::string& icon = "");
    void AddSubLabelT(const std::string& title, const char* data, const std::string& icon = "") {
        AddSubLabelT(title, std::string(data), icon);
    }
    void AddSubLabelT(const std::string& title, int data, const std::string& icon = "");
    void AddSubLabelT(const std::string& title, double data, const std::string& icon = "");
    // A header with the translated title, then one line per resource; nothing for an empty map.
    void AddResT(const std::string& title, const Tools::OrderedMap<std::string, int>& res);
    // A header "modifier" (plural by count), then one icon label per modifier; nothing when empty.
    void AddModi(const Tools::OrderedMap<std::string, std::string>& modi);

    // --- pictures: as high as the picture would be at a width of 300 ---
    qe::ui::Image* AddImage(const std::string& icon);
    qe::ui::Image* AddImage(const qe::SpritePtr& icon);

    // --- buttons: action inside the error guard, then sound ("" = none) ---
    qe::ui::Button* AddButton(const std::string& title, Action action, const std::string& sound = "click");
    qe::ui::Button* AddButtonT(const std::string& title, Action action, const std::string& sound = "click");
    qe::ui::Button* AddImageTextButton(const std::string& title, const std::string& icon, Action action,
                                       const std::string& sound = "click");
    qe::ui::Button* AddImageTextButton(const std::string& title, const qe::SpritePtr& icon, Action action,
                                       const std::string& sound = "click");

    // Switches a button made here on or off: off shows the disabled look and takes no clicks. Null (a
    // recording panel makes no widgets) does nothing, so callers keep their own refusal as well.
    static void SetEnabled(qe::ui::Button* button, bool enabled);

    // --- inputs (callbacks not guarded) ---
    qe::ui::Toggle* AddCheckbox(bool value, const std::string& title, std::function<void(bool)> save,
                                const std::string& audio = "checkBoxClick");
    qe::SceneObject* AddInput(const std::string& title, const std::string& def,
                              std::function<void(const std::string&)> save);
    // Every change parses the whole text; a text that is no integer is logged and passes nothing.
    qe::SceneObject* AddInput(const std::string& title, int def, std::function<void(int)> save);
    // The button plays "random" and puts random() into the field, which reaches save like typing.
    qe::ui::InputField* AddInputRandom(const std::string& title, const std::string& def,
                                       std::function<void(const std::string&)> save,
                                       std::function<std::string()> random);
    qe::ui::Slider* AddSlider(int min, int max, int def, std::function<void(int)> save);
    // Selects def's entry (the first when absent) before save is attached.
    qe::ui::Dropdown* AddDropdown(const std::vector<std::string>& values, const std::string& def,
                                  const std::vector<std::string>& titles, std::function<void(const std::string&)> save);
    // Records without the hidden ones: values the ids, titles the names.
    qe::ui::Dropdown* AddDropdown(const std::vector<Libraries::BaseData*>& items, const std::string& def,
                                  std::function<void(const std::string&)> save);

    // Runs an action; an error goes to the error window (which raises it again, wrapped).
    static Action Guard(Action action);

    // The height rule of a text label of n characters.
    static int LabelHeight(size_t n) { return static_cast<int>(n / 35) * 16 + 16; }
    // "{0}: {1}" number text: up to seven significant digits, '.' as separator.
    static std::string GeneralNumber(double value);

  protected:
    // shown is what the widget displays; raw the text as given.
    virtual qe::SceneObject* DrawHeader(const std::string& shown) = 0;
    virtual qe::ui::Text* DrawLabel(const std::string& shown, const std::string& raw) = 0;
    virtual qe::SceneObject* DrawImageLabel(const std::string& text, const std::string& iconKey,
                                            const qe::SpritePtr& icon) = 0;
    virtual qe::ui::Button* DrawButton(const std::string& raw, const std::string& iconKey, const qe::SpritePtr& icon,
                                       bool withIcon, Action action, const std::string& sound) = 0;
    virtual qe::ui::Toggle* DrawCheckbox(bool value, const std::string& title, std::function<void(bool)> save,
                                         const std::string& sound) = 0;
    virtual qe::ui::Slider* DrawSlider(int min, int max, int value, std::function<void(int)> save) = 0;
    // random is empty for a plain input.
    virtual qe::SceneObject* DrawInput(const std::string& placeholder, const std::string& value,
                                       std::function<void(const std::string&)> save,
                                       std::function<std::string()> random) = 0;
    virtual qe::ui::Dropdown* DrawDropdown(const std::vector<std::string>& titles, int selected,
                                           std::function<void(int)> choose) = 0;
    virtual qe::ui::Image* DrawImage(const std::string& iconKey, const qe::SpritePtr& icon) = 0;

    qe::SceneObject& Panel() const;
};

}  // namespace UI
