#pragma once
// The tab window: a title, a row of icon buttons (one per tab) and a page area that holds one tab's
// page, built anew each time the tab is shown. Split tabs lay a list-and-detail view into the page;
// unlike the split window that view never closes its window.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "ui/windows/SplitElement.h"

namespace qe::ui {
class Text;
}

namespace UI {

class WindowTabBuilder;

class IWindow {
  public:
    virtual ~IWindow() = default;
    virtual void CloseWindow() = 0;
};

class Tab {
  public:
    Tab(const std::string& name, const std::string& icon);
    Tab(const std::string& name, const qe::SpritePtr& icon);
    virtual ~Tab() = default;

    std::string name;  // shown in the header as given
    qe::SpritePtr icon;
    qe::Handle<WindowTabBuilder> window;

    // Builds the tab's page under parent.
    virtual void Show(qe::SceneObject& parent) = 0;
};

class PanelBuilderSplit;

class SplitElementTab : public Tab, public ISplitManager {
  public:
    SplitElementTab(const std::string& name, const std::string& icon, std::optional<std::string> button = std::nullopt);
    SplitElementTab(const std::string& name, const qe::SpritePtr& icon,
                    std::optional<std::string> button = std::nullopt);

    std::vector<SplitElementPtr> elements;
    std::optional<std::string> selectButtonText;
    // The split view while this tab's page is shown; empty once another page replaced it.
    qe::Handle<PanelBuilderSplit> pbs;

    void Show(qe::SceneObject& parent) override;
    void Add(SplitElementPtr ele, bool first = false) override;
    int Count() const override { return static_cast<int>(elements.size()); }
    // Closes the whole tab window.
    void Close() override;
};

class PanelBuilderSplit : public qe::Component {
  public:
    qe::Handle<qe::SceneObject> splitElementButtonPanel;
    qe::Handle<qe::SceneObject> infoPanel;
    qe::Handle<qe::ui::Button> selectButton;
    std::optional<std::string> selectButtonText;
    qe::Handle<qe::SceneObject> buttonPanel;
    qe::Handle<WindowTabBuilder> window;
    std::vector<SplitElementPtr>* elements = nullptr;  // the tab's own list, shared
    SplitElementPtr selectedElement;

    static PanelBuilderSplit& Create(qe::SceneObject& parent, WindowTabBuilder* window,
                                     std::vector<SplitElementPtr>& elements, std::optional<std::string> buttonText);
    void AddElement(const SplitElementPtr& ele);
    void SetButtonText(const std::optional<std::string>& buttonText);
    void Finish();
    // The click rule of the split view.
    void Click(const SplitElementPtr& e);

  private:
    void ShowDetail();
};

class WindowTabBuilder : public qe::Component, public IWindow {
  public:
    std::vector<std::shared_ptr<Tab>> _tabs;
    std::string _title;
    qe::Handle<qe::ui::Text> header;
    qe::Handle<qe::SceneObject> content;
    qe::Handle<qe::SceneObject> tabList;

    static WindowTabBuilder& Create(const std::string& title);
    static WindowTabBuilder& CreateT(const std::string& title);

    // Tabs added after Finish get no button.
    void Add(std::shared_ptr<Tab> tab);
    void Finish();
    void ShowTab(Tab& tab);
    // Nothing for an index out of range.
    void ShowTab(int index);
    int Count() const { return static_cast<int>(_tabs.size()); }
    void CloseWindow() override;

  private:
    bool finished_ = false;
};

}  // namespace UI
