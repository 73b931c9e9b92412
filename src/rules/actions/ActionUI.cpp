#include "rules/actions/ActionUI.h"

#include "library/T.h"
#include "rules/actions/BaseActiveAction.h"
#include "world/GameView.h"

namespace Actions {

void IActionUI::ShowPanelMessageError(const std::string& text, bool building) {
    Game::GameView::Get().ShowPanelMessageError(text, !building);
}
void IActionUI::UpdatePanel(const Tools::KVector& pos) { Game::GameView::Get().UpdatePanel(pos); }
void IActionUI::PlaySound(const std::string& key) { Game::GameView::Get().PlaySound(key); }

void HeadlessActionUI::Window::AddClose() {
    panel.AddButton(Libraries::T("close"), [this] { Close(); });
}

void HeadlessActionUI::ShowPanelMessageError(const std::string& text, bool building) {
    messages.push_back("error:" + text);
    if (!text.empty()) sounds.push_back("buzzer");
}

std::shared_ptr<IActionWindow> HeadlessActionUI::CreateWindow(const std::string& title) {
    auto w = std::make_shared<Window>();
    w->title = title;
    windows.push_back(w);
    return w;
}

std::shared_ptr<IActionSplitWindow> HeadlessActionUI::CreateSplitWindow(const std::string& title,
                                                                        std::optional<std::string> buttonText) {
    auto w = std::make_shared<SplitWindow>();
    w->title = title;
    w->button = std::move(buttonText);
    splitWindows.push_back(w);
    return w;
}

std::shared_ptr<IActionTabWindow> HeadlessActionUI::CreateTabWindow(const std::string& title) {
    auto w = std::make_shared<TabWindow>();
    w->title = title;
    tabWindows.push_back(w);
    return w;
}

HeadlessActionUI::TabWindow* HeadlessActionUI::OpenTab(const std::string& title) {
    for (auto it = tabWindows.rbegin(); it != tabWindows.rend(); ++it)
        if ((*it)->title == title && !(*it)->closed) return it->get();
    return nullptr;
}

HeadlessActionUI::Window* HeadlessActionUI::Open(const std::string& title) {
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if ((*it)->title == title && !(*it)->closed) return it->get();
    return nullptr;
}

HeadlessActionUI::SplitWindow* HeadlessActionUI::OpenSplit(const std::string& title) {
    for (auto it = splitWindows.rbegin(); it != splitWindows.rend(); ++it)
        if ((*it)->title == title && !(*it)->closed) return it->get();
    return nullptr;
}

namespace {

std::unique_ptr<HeadlessActionUI>& Standard() {
    static std::unique_ptr<HeadlessActionUI> ui = std::make_unique<HeadlessActionUI>();
    return ui;
}
IActionUI* current = nullptr;
Classes::Actions::BaseActiveAction* active = nullptr;
bool activeOnBuilding = false;

}  // namespace

IActionUI& ActionUI::Get() { return current ? *current : *Standard(); }

void ActionUI::Set(IActionUI* ui) {
    active = nullptr;
    current = ui;
    if (!ui) Standard() = std::make_unique<HeadlessActionUI>();
}

HeadlessActionUI* ActionUI::Headless() { return current ? nullptr : Standard().get(); }

void ActionUI::SetActiveAction(Classes::Actions::BaseActiveAction* action, bool building) {
    // Cleared first, so a Remove that clears again finds nothing to do.
    auto* old = active;
    active = nullptr;
    if (old) old->Remove();
    active = action;
    activeOnBuilding = building;
    Get().ActiveActionChanged(action, building);
}

Classes::Actions::BaseActiveAction* ActionUI::ActiveAction() { return active; }
bool ActionUI::ActiveOnBuilding() { return activeOnBuilding; }

bool ActionUI::Click(const Tools::KVector& pos) {
    if (!active) return false;
    active->Click(pos);
    return true;
}

std::string ActionUI::PanelMessage() { return active ? active->PanelMessage() : std::string(); }

std::string ActionUI::CancelText() { return active ? "Cancel " + active->DataAction().Name() : std::string(); }

}  // namespace Actions
