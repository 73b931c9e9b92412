#pragma once
// The list-and-detail window: a column of entry buttons, the detail of the selected entry, and, when
// made with a verb, a select button that performs the selected entry and closes the window.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "ui/windows/SplitElement.h"

namespace UI {

class WindowBuilderSplit : public qe::Component, public ISplitManager {
  public:
    qe::Handle<qe::SceneObject> splitElementButtonPanel;
    qe::Handle<qe::SceneObject> infoPanel;
    qe::Handle<qe::SceneObject> buttonPanel;
    std::optional<std::string> selectButtonText;
    qe::Handle<qe::ui::Button> selectButton;
    std::vector<SplitElementPtr> elements;
    SplitElementPtr selectedElement;
    bool _finish = false;

    // A new window under "WindowsMgmt"; buttonText (a verb) adds the select button.
    static WindowBuilderSplit& Create(const std::string& title, std::optional<std::string> buttonText = std::nullopt);

    void SetButtonText(const std::optional<std::string>& buttonText);
    // A "Close" button in the button row.
    void AddClose();
    // A plain button in the button row, beside the select button.
    qe::ui::Button* AddRowButton(const std::string& title, std::function<void()> action, const std::string& sound);
    void Add(SplitElementPtr ele, bool first = false) override;
    int Count() const override { return static_cast<int>(elements.size()); }
    void Close() override { CloseWindow(); }
    // Makes the buttons, selects the first entry and shows the window.
    void Finish();
    void CloseWindow();
    // Shows the selected entry's detail again and updates the select button; nothing when none is selected.
    void Reload();

    // The click rule of an entry's button.
    void Click(const SplitElementPtr& e);
    std::string Title() const;

  private:
    void AddButton(const SplitElementPtr& e);
    void ShowDetail();
    void UpdateSelectButton();
    void PerformSelected();
    // The buttons of the row share its width.
    void FitButtonRow();
};

// Column size adjustment for n entries of 32 units over a column spanning one button.
inline float SplitColumnHeight(size_t n) { return 32.0f * static_cast<float>(n) - 32.0f; }

}  // namespace UI
