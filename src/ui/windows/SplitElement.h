#pragma once
// An entry of a list-and-detail window: it fills the detail panel and knows what performing it does.
// The same entries serve the split window and the split views of tab pages (ISplitManager).
#include <memory>
#include <optional>
#include <string>

#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"

namespace UI {

class PanelBuilder;
class SplitElement;
class SplitElementTab;
class WindowBuilderSplit;

class ISplitManager {
  public:
    virtual ~ISplitManager() = default;
    virtual void Add(std::shared_ptr<SplitElement> ele, bool first = false) = 0;
    virtual int Count() const = 0;
    virtual void Close() = 0;
};

class SplitElement {
  public:
    SplitElement(const std::string& title, const qe::SpritePtr& icon);
    SplitElement(const std::string& title, const std::string& icon);
    virtual ~SplitElement() = default;

    std::string title;                   // capitalised at construction
    std::string audioSwitch = "switch";  // played each time the detail is shown
    std::string audioPerform = "click";  // played when performed
    qe::SpritePtr icon;
    qe::Handle<qe::ui::Button> button;  // the entry's button in the column
    qe::Handle<WindowBuilderSplit> window;
    SplitElementTab* tab = nullptr;
    // Set while the entry cannot be performed: the reason shown on the select button.
    std::optional<std::string> disabled;

    virtual void ShowDetail(PanelBuilder& panel) = 0;
    virtual void Perform() = 0;

    // The window or tab that holds the entry, whichever is set (null when neither).
    ISplitManager* manager();
};

using SplitElementPtr = std::shared_ptr<SplitElement>;

// The select button's caption for an entry: the text with the entry's title in place of {0}, or,
// for a text without it, the text and the title.
std::string SelectCaption(const std::string& text, const std::string& title);

}  // namespace UI
