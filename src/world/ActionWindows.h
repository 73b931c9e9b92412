#pragma once
// What the rules and the world need of the screen for their windows. The game scene installs its
// IActionUI (the on-map interface); without one the headless view below keeps every window as
// recorded panel lines, so the rules run in tests as in the game.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Seam.h"
#include "library/KVector.h"
#include "library/RecordingPanelBuilder.h"

namespace Classes::Actions {
class BaseActiveAction;
}

namespace Actions {

// A plain window of one panel: fill Panel(), then Finish.
class IActionWindow {
  public:
    virtual ~IActionWindow() = default;
    virtual UI::PanelBuilder& Panel() = 0;
    // Adds the close button ("close", sound "click").
    virtual void AddClose() = 0;
    // Sizes the window to the width and its content's height and shows it.
    virtual void Finish(int width = 300) = 0;
    virtual void Close() = 0;
};

// One entry of a list-and-detail window.
struct ActionSplitEntry {
    std::string title;
    std::string icon;
    std::optional<std::string> disabled;  // the reason it cannot be chosen
    std::string audioPerform = "click";
    std::function<void(UI::PanelBuilder&)> detail;
    std::function<void()> perform;
    // When set, asked for the reason again each time the entry is shown, for an entry whose detail
    // changes what it costs (the own mix of materials).
    std::function<std::optional<std::string>()> state;
};

// A list-and-detail window; with a button text, choosing the selected entry performs it and closes.
class IActionSplitWindow {
  public:
    virtual ~IActionSplitWindow() = default;
    virtual void Add(ActionSplitEntry entry) = 0;
    virtual size_t Count() const = 0;
    virtual void Finish() = 0;
    virtual void Close() = 0;
    // Shows the selected entry's detail again (after its buttons changed it).
    virtual void Reload() {}
    // Adds the help texts of the category as entries.
    virtual void AddHelp(const std::string& category) {}
};

// One tab of a tab window: a list-and-detail page whose select button carries buttonText.
struct ActionTab {
    std::string name;
    std::string icon;
    std::optional<std::string> buttonText;
    std::vector<ActionSplitEntry> entries;
};

// A window of tabs; choosing an entry of a tab performs it (the entry closes the window itself).
class IActionTabWindow {
  public:
    virtual ~IActionTabWindow() = default;
    virtual void Add(ActionTab tab) = 0;
    virtual size_t Count() const = 0;
    virtual void Finish() = 0;
    virtual void Close() = 0;
};

class IActionUI {
  public:
    virtual ~IActionUI() = default;

    // The active field-selecting action changed (none: cleared): redraw the building panel when
    // building is true, else the unit panel. The framework has already removed the old one.
    virtual void ActiveActionChanged(Classes::Actions::BaseActiveAction* action, bool building) {}
    // The info line of the unit panel (building false) or of the building panel.
    virtual void ShowPanelMessage(const std::string& text, bool building) {}
    // The same in magenta with the buzzer; the unit panel's unit also shakes its head.
    // The standard forwards to the world's view (Game::GameView), as do UpdatePanel and PlaySound.
    virtual void ShowPanelMessageError(const std::string& text, bool building);
    // Shows the unit and building of a field in the panels (OnMapUI.UpdatePanel).
    virtual void UpdatePanel(const Tools::KVector& pos);
    // Puts selection tile 0..3 on the field of the selection layer of its level; -1 clears it.
    virtual void SetSelectionTile(const Tools::KVector& pos, int tile) {}
    virtual void PlaySound(const std::string& key);
    virtual void PlayCancel() { PlaySound("cancel"); }
    virtual void PlayBuzzer() { PlaySound("buzzer"); }

    virtual std::shared_ptr<IActionWindow> CreateWindow(const std::string& title) = 0;
    // buttonText none: no select button.
    virtual std::shared_ptr<IActionSplitWindow> CreateSplitWindow(const std::string& title,
                                                                  std::optional<std::string> buttonText) = 0;
    virtual std::shared_ptr<IActionTabWindow> CreateTabWindow(const std::string& title) = 0;
    // A message window: the title, the text as rich text and a close button.
    virtual void ShowOk(const std::string& title, const std::string& text) = 0;
};

// The action windows of runs without a game scene (the window-less command line, benchmarks),
// installed by qm::Compose: windows are recorded, nothing is drawn. Tests read the records.
class HeadlessActionUI : public IActionUI {
  public:
    struct Window : IActionWindow {
        std::string title;
        UI::RecordingPanelBuilder panel;
        bool finished = false, closed = false;
        int width = 0;
        UI::PanelBuilder& Panel() override { return panel; }
        void AddClose() override;
        void Finish(int w) override { finished = true, width = w; }
        void Close() override { closed = true; }
    };
    struct SplitWindow : IActionSplitWindow {
        std::string title;
        std::optional<std::string> button;
        std::vector<ActionSplitEntry> entries;
        bool finished = false, closed = false;
        void Add(ActionSplitEntry entry) override { entries.push_back(std::move(entry)); }
        size_t Count() const override { return entries.size(); }
        void Finish() override { finished = true; }
        void Close() override { closed = true; }
        void Reload() override { ++reloads; }
        int reloads = 0;
    };
    struct TabWindow : IActionTabWindow {
        std::string title;
        std::vector<ActionTab> tabs;
        bool finished = false, closed = false;
        void Add(ActionTab tab) override { tabs.push_back(std::move(tab)); }
        size_t Count() const override { return tabs.size(); }
        void Finish() override { finished = true; }
        void Close() override { closed = true; }
    };

    std::vector<std::shared_ptr<Window>> windows;
    std::vector<std::shared_ptr<TabWindow>> tabWindows;
    std::vector<std::shared_ptr<SplitWindow>> splitWindows;
    std::vector<std::pair<std::string, std::string>> oks;
    std::vector<std::string> messages;  // "info:" or "error:" and the text
    std::vector<std::string> sounds;
    std::vector<std::pair<Tools::KVector, int>> tiles;  // the marks set so far, -1 for cleared
    std::vector<Tools::KVector> panels;                 // fields whose panels were shown

    void ShowPanelMessage(const std::string& text, bool building) override { messages.push_back("info:" + text); }
    void UpdatePanel(const Tools::KVector& pos) override { panels.push_back(pos); }
    void ShowPanelMessageError(const std::string& text, bool building) override;
    void SetSelectionTile(const Tools::KVector& pos, int tile) override { tiles.emplace_back(pos, tile); }
    void PlaySound(const std::string& key) override { sounds.push_back(key); }
    std::shared_ptr<IActionWindow> CreateWindow(const std::string& title) override;
    std::shared_ptr<IActionSplitWindow> CreateSplitWindow(const std::string& title,
                                                          std::optional<std::string> buttonText) override;
    std::shared_ptr<IActionTabWindow> CreateTabWindow(const std::string& title) override;
    void ShowOk(const std::string& title, const std::string& text) override { oks.emplace_back(title, text); }

    // The newest window not yet closed with this title, or none.
    Window* Open(const std::string& title);
    SplitWindow* OpenSplit(const std::string& title);
    TabWindow* OpenTab(const std::string& title);
    std::string LastMessage() const { return messages.empty() ? std::string() : messages.back(); }
};

class ActionWindows {
  public:
    static IActionUI& Get();
    static qe::Seam<IActionUI>& Seam();
    // The headless windows in use, or none while a scene's windows are installed.
    static HeadlessActionUI* Headless();
};

}  // namespace Actions
