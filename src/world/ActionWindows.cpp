/*
 * Connects the rules to whatever shows their windows. Callers get the current IActionUI through
 * ActionWindows::Get, which asks one shared Seam. The base class forwards errors, panel updates
 * and sounds to the GameView, while HeadlessActionUI records them and its windows in lists that
 * tests can read.
 */
#include "world/ActionWindows.h"

#include "library/T.h"
#include "world/GameView.h"

namespace Actions {

void IActionUI::ShowPanelMessageError(const std::string& text, bool building) {
    // The flag is turned round on the way: an error for the building panel (building true) reaches
    // the GameView as false.
    Game::GameView::Get().ShowPanelMessageError(text, !building);
}
void IActionUI::UpdatePanel(const Tools::KVector& pos) { Game::GameView::Get().UpdatePanel(pos); }
void IActionUI::PlaySound(const std::string& key) { Game::GameView::Get().PlaySound(key); }

void HeadlessActionUI::Window::AddClose() {
    panel.AddButton(Libraries::T("close"), [this] { Close(); });
}

void HeadlessActionUI::ShowPanelMessageError(const std::string& text, bool building) {
    messages.push_back("error:" + text);
    // An empty text is still recorded, as "error:", but without a buzzer.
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

namespace {

template <class W> W* NewestOpen(const std::vector<std::shared_ptr<W>>& list, const std::string& title) {
    // Searches from the back, so of two open windows with the same title the later one is found;
    // closed ones stay in the list but are skipped.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->title == title && !(*it)->closed) return it->get();
    return nullptr;
}

}  // namespace

HeadlessActionUI::TabWindow* HeadlessActionUI::OpenTab(const std::string& title) {
    return NewestOpen(tabWindows, title);
}

HeadlessActionUI::Window* HeadlessActionUI::Open(const std::string& title) { return NewestOpen(windows, title); }

HeadlessActionUI::SplitWindow* HeadlessActionUI::OpenSplit(const std::string& title) {
    return NewestOpen(splitWindows, title);
}

qe::Seam<IActionUI>& ActionWindows::Seam() {
    static qe::Seam<IActionUI> seam("Actions::ActionWindows");
    return seam;
}

IActionUI& ActionWindows::Get() { return Seam().Get(); }

// The cast gives null when the current view is of another kind.
HeadlessActionUI* ActionWindows::Headless() { return dynamic_cast<HeadlessActionUI*>(Seam().Current()); }

}  // namespace Actions
