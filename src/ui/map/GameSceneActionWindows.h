/*
 * Turns what the action rules ask for into calls on panels, sounds and windows. Each window
 * wrapper holds a handle to a window it does not own, and Alive tells whether that handle still
 * leads anywhere. Entry descriptions become EntryElement objects, whose ShowDetail and Perform run
 * the callbacks in the description. GameSceneActions hands out the wrappers and keeps a share of
 * each in kept_; its view pointer must be set before it is used.
 */
#pragma once
// What the actions ask of the screen, answered by the game scene: its panels, sounds and the action
// windows it keeps while they are on screen.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "rules/actions/ActionUI.h"
#include "ui/help/Lexicon.h"
#include "ui/map/GameSceneView.h"
#include "ui/map/OnMapUI.h"
#include "ui/start/KAudio.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/SplitElement.h"
#include "ui/windows/TabWindow.h"
#include "ui/windows/UIHelper.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "ui/windows/WindowPanelBuilder.h"

namespace UI {

namespace detail {

// A window wrapper the scene keeps while its window is on screen, so that a callback holding only a
// weak reference to it can still close or redraw the window.
class KeptWindow {
  public:
    // Wrappers of different kinds are stored and released through this base, hence the virtual
    // destructor.
    virtual ~KeptWindow() = default;
    virtual bool Alive() const = 0;
};

class ActionWindow : public Actions::IActionWindow, public KeptWindow {
  public:
    bool Alive() const override { return static_cast<bool>(w_); }
    explicit ActionWindow(const std::string& title) : w_(&WindowPanelBuilder::Create(title)) {}
    // Needs a live window, since a reference cannot stand for a missing one. The other calls do
    // nothing once the window is gone.
    PanelBuilder& Panel() override { return *w_->panel; }
    void AddClose() override {
        if (w_) w_->AddClose();
    }
    void Finish(int width) override {
        if (w_) w_->Finish(width);
    }
    void Close() override {
        if (w_) w_->Close();
    }

  private:
    qe::Handle<WindowPanelBuilder> w_;
};

class EntryElement : public SplitElement {
  public:
    // The base class reads title and icon before entry_ takes over e, because bases are
    // initialised before members. That order makes the move valid.
    explicit EntryElement(Actions::ActionSplitEntry e) : SplitElement(e.title, e.icon), entry_(std::move(e)) {
        disabled = entry_.disabled;
        audioPerform = entry_.audioPerform;
    }
    void ShowDetail(PanelBuilder& panel) override {
        if (entry_.detail) entry_.detail(panel);
        // The state is asked after detail has run, so a change made while drawing already counts.
        // Without a state callback, the disabled value from the constructor stays.
        if (entry_.state) disabled = entry_.state();
    }
    void Perform() override {
        if (entry_.perform) entry_.perform();
    }

  private:
    Actions::ActionSplitEntry entry_;
};

class ActionSplit : public Actions::IActionSplitWindow, public KeptWindow {
  public:
    bool Alive() const override { return static_cast<bool>(w_); }
    ActionSplit(const std::string& title, std::optional<std::string> button)
        : w_(&WindowBuilderSplit::Create(title, std::move(button))) {}
    void Add(Actions::ActionSplitEntry entry) override {
        if (w_) w_->Add(std::make_shared<EntryElement>(std::move(entry)));
    }
    // Gives 0 both for an empty window and for one that is gone; Alive tells the two apart.
    size_t Count() const override { return w_ ? static_cast<size_t>(w_->Count()) : 0; }
    void Finish() override {
        if (w_) w_->Finish();
    }
    void Close() override {
        if (w_) w_->CloseWindow();
    }
    void AddHelp(const std::string& category) override {
        if (w_ && !category.empty()) HelpMgmt::AddHelp(category, *w_);
    }
    void Reload() override {
        if (w_) w_->Reload();
    }

  private:
    qe::Handle<WindowBuilderSplit> w_;
};

class ActionTabs : public Actions::IActionTabWindow, public KeptWindow {
  public:
    bool Alive() const override { return static_cast<bool>(w_); }
    explicit ActionTabs(const std::string& title) : w_(&WindowTabBuilder::Create(title)) {}
    // The tab arrives by value, so its entries can be moved out one by one. A tab without entries
    // is still added.
    void Add(Actions::ActionTab tab) override {
        if (!w_) return;
        auto t = std::make_shared<SplitElementTab>(tab.name, tab.icon, tab.buttonText);
        for (auto& e : tab.entries) t->Add(std::make_shared<EntryElement>(std::move(e)));
        w_->Add(t);
    }
    size_t Count() const override { return w_ ? static_cast<size_t>(w_->Count()) : 0; }
    void Finish() override {
        if (w_) w_->Finish();
    }
    void Close() override {
        if (w_) w_->CloseWindow();
    }

  private:
    qe::Handle<WindowTabBuilder> w_;
};

}  // namespace detail
using detail::ActionSplit;
using detail::ActionTabs;
using detail::ActionWindow;
using detail::EntryElement;
using detail::KeptWindow;

// What the actions ask of the screen.
class GameSceneActions : public Actions::IActionUI {
  public:
    // Not owned. GameScene::Start sets it before this object is installed for the actions, and the
    // methods that forward to it do not check for null.
    GameSceneView* view = nullptr;
    // Asked anew on each call and possibly null, which is why the panel methods return early
    // without an on-map interface.
    OnMapUI* ui() { return OnMapUI::Get(); }
    void ActiveActionChanged(Classes::Actions::BaseActiveAction* action, bool building) override {
        if (!ui()) return;
        auto& panel = building ? ui()->buildingUI : ui()->unitUI;
        if (panel) panel->Rebuild();
    }
    void ShowPanelMessage(const std::string& text, bool building) override {
        if (!ui()) return;
        auto& panel = building ? ui()->buildingUI : ui()->unitUI;
        if (panel) panel->ShowPanelMessage(text);
    }
    void ShowPanelMessageError(const std::string& text, bool building) override {
        // The view's flag has the opposite sense: a message for a building is passed on with
        // false.
        view->ShowPanelMessageError(text, !building);
    }
    void SetSelectionTile(const Tools::KVector& pos, int tile) override { view->SetSelectionTile(pos, tile); }
    void UpdatePanel(const Tools::KVector& pos) override { view->UpdatePanel(pos); }
    void PlaySound(const std::string& key) override { KAudio::Play(key); }
    void PlayCancel() override { KAudio::PlayCancel(); }
    void PlayBuzzer() override { KAudio::PlayBuzzer(); }
    std::shared_ptr<Actions::IActionWindow> CreateWindow(const std::string& title) override;
    std::shared_ptr<Actions::IActionSplitWindow> CreateSplitWindow(const std::string& title,
                                                                   std::optional<std::string> buttonText) override;
    std::shared_ptr<Actions::IActionTabWindow> CreateTabWindow(const std::string& title) override;

  private:
    // These shares keep a wrapper alive after the action has let go of its own, so weak references
    // in callbacks can still be locked.
    std::vector<std::shared_ptr<KeptWindow>> kept_;
    // Dead wrappers are removed here and nowhere else, so a closed window's wrapper stays until
    // the next window is created. With one closed and one open window kept, a new one leaves two
    // in the list. W must derive from KeptWindow to be stored.
    template <class W> std::shared_ptr<W> Keep(std::shared_ptr<W> w) {
        std::erase_if(kept_, [](const std::shared_ptr<KeptWindow>& k) { return !k->Alive(); });
        kept_.push_back(w);
        return w;
    }

  public:
    void ShowOk(const std::string& title, const std::string& text) override { UIHelper::ShowOk(title, text); }
};

}  // namespace UI
