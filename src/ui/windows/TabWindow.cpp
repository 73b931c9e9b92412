/*
 * Runs a window of tabs and the list-and-detail view that a split tab lays into its page. A tab
 * window is made from a template, takes its tabs through Add and is shown by Finish, which makes
 * the tab buttons and opens the first tab. Opening a tab clears the page and lets the tab build it
 * again; a split tab does so through PanelBuilderSplit::Create. The view works on the tab's own
 * element list, so the entries stay with the tab when the page goes.
 */
#include "ui/windows/TabWindow.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tree.h"
#include "library/Errors.h"
#include "library/T.h"
#include "ui/start/KAudio.h"
#include "ui/start/SpriteHelper.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/UIElements.h"
#include "ui/windows/UIHelper.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "ui/windows/WindowsMgmt.h"

namespace UI {

ISplitManager* SplitElement::manager() {
    if (window) return window.Get();
    return tab;
}

// --- tabs ---

Tab::Tab(const std::string& n, const std::string& i) : name(n), icon(SpriteHelper::Load(i)) {}
Tab::Tab(const std::string& n, const qe::SpritePtr& i) : name(n), icon(i) {}

SplitElementTab::SplitElementTab(const std::string& n, const std::string& i, std::optional<std::string> button)
    : Tab(n, i), selectButtonText(std::move(button)) {}
SplitElementTab::SplitElementTab(const std::string& n, const qe::SpritePtr& i, std::optional<std::string> button)
    : Tab(n, i), selectButtonText(std::move(button)) {}

void SplitElementTab::Show(qe::SceneObject& parent) {
    pbs = &PanelBuilderSplit::Create(parent, window.Get(), elements, selectButtonText);
}

void SplitElementTab::Add(SplitElementPtr ele, bool first) {
    if (!ele) return;
    // Clearing the window makes manager() return this tab, even for an entry that sat in a split
    // window before.
    ele->tab = this;
    ele->window.Reset();
    if (first)
        elements.insert(elements.begin(), ele);
    else
        elements.push_back(ele);
    // Only a shown page needs a button and a new column height now; otherwise the next Show makes
    // them.
    if (pbs) {
        pbs->AddElement(ele);
        if (auto* rt = pbs->splitElementButtonPanel
                           ? pbs->splitElementButtonPanel->GetComponent<qe::ui::RectTransform>()
                           : nullptr)
            rt->spec.size = {0, SplitColumnHeight(elements.size())};
    }
}

void SplitElementTab::Close() {
    if (window) window->CloseWindow();
}

// --- split view ---

PanelBuilderSplit& PanelBuilderSplit::Create(qe::SceneObject& parent, WindowTabBuilder* window,
                                             std::vector<SplitElementPtr>& elements,
                                             std::optional<std::string> buttonText) {
    UIElements* ui = UIElements::Find();
    qe::SceneObject& made = (ui ? *ui : DefaultElements()).panelSplit(parent);
    auto* p = made.GetComponent<PanelBuilderSplit>();
    if (!p) throw Tools::InvalidDataError("The template panelSplit carries no PanelBuilderSplit");
    p->window = window;
    p->elements = &elements;
    // The loop runs over a copy, so it stays valid should the shared list change meanwhile. The
    // select button must exist before Finish, because Finish clicks the first entry and Click
    // writes that entry's caption on it.
    auto list = elements;
    for (auto& e : list) p->AddElement(e);
    p->SetButtonText(buttonText);
    p->Finish();
    return *p;
}

void PanelBuilderSplit::AddElement(const SplitElementPtr& e) {
    if (!splitElementButtonPanel || !e) return;
    qe::Handle<PanelBuilderSplit> self(this);
    // The weak pointer keeps the button from holding the entry alive. The button has no sound of
    // its own, since Click and ShowDetail play the entry's.
    std::weak_ptr<SplitElement> weak = e;
    auto& b = UIHelper::CreateImageTextButton(
        e->title, e->icon, *splitElementButtonPanel,
        [self, weak] {
            auto ele = weak.lock();
            if (self && ele) self->Click(ele);
        },
        "");
    e->button = &b;
}

void PanelBuilderSplit::SetButtonText(const std::optional<std::string>& buttonText) {
    if (!buttonText || !buttonPanel) return;
    selectButtonText = buttonText;
    qe::Handle<PanelBuilderSplit> self(this);
    auto& b = UIHelper::CreateButton(
        "Select an element first", *buttonPanel,
        [self] {
            if (!self) return;
            // The local copy holds the entry through Perform, which may close the window. The
            // disabled state is read again because it can change after the button was enabled.
            SplitElementPtr e = self->selectedElement;
            if (!e || e->disabled) return;
            KAudio::Play(e->audioPerform);
            e->Perform();
        },
        "");
    b.interactable = false;
    selectButton = &b;
}

void PanelBuilderSplit::Finish() {
    size_t n = elements ? elements->size() : 0;
    if (splitElementButtonPanel)
        if (auto* rt = splitElementButtonPanel->GetComponent<qe::ui::RectTransform>())
            rt->spec.size = {0, SplitColumnHeight(n)};
    Object().SetActive(true);
    // Nothing is selected yet when Create gets here, so this click shows the first entry's detail
    // rather than performing it. With an empty list the select button stays unclickable.
    if (n > 0) Click((*elements)[0]);
}

// With a select button and enabled entries A and B, where Finish selected A: clicking A performs
// it, clicking B selects B, and a second click on B performs B. A disabled entry is still selected
// and shown, but its reason becomes the caption and it is not performed.
void PanelBuilderSplit::Click(const SplitElementPtr& e) {
    if (!e) return;
    if (e->disabled) {
        if (selectButton) {
            UIHelper::UpdateButtonText(*selectButton, *e->disabled);
            selectButton->interactable = false;
        }
        selectedElement = e;
        ShowDetail();
        return;
    }
    if (selectedElement == e && selectButton) {
        KAudio::Play(e->audioPerform);
        e->Perform();
        return;
    }
    selectedElement = e;
    if (selectButton) {
        selectButton->interactable = true;
        UIHelper::UpdateButtonText(*selectButton, SelectCaption(*selectButtonText, e->title));
    }
    ShowDetail();
}

void PanelBuilderSplit::ShowDetail() {
    if (!infoPanel || !selectedElement) return;
    UIHelper::ClearChild(*infoPanel);
    PanelBuilder& panel = WidgetPanelBuilder::Create(*infoPanel);
    // The copy keeps the entry alive until its sound is played, even if filling the panel changes
    // the selection.
    SplitElementPtr keep = selectedElement;
    keep->ShowDetail(panel);
    panel.CalcSize();
    KAudio::Play(keep->audioSwitch);
}

// --- tab window ---

WindowTabBuilder& WindowTabBuilder::Create(const std::string& title) {
    qe::SceneObject& root = WindowsMgmt::Root();
    UIElements* ui = UIElements::Find();
    qe::SceneObject& made = (ui ? *ui : DefaultElements()).tabWindow(root);
    made.SetName(title);
    auto* w = made.GetComponent<WindowTabBuilder>();
    if (!w) throw Tools::InvalidDataError("The template tabWindow carries no WindowTabBuilder");
    w->_title = title;
    if (w->header) w->header->SetValue(title);
    return *w;
}

WindowTabBuilder& WindowTabBuilder::CreateT(const std::string& title) { return Create(Libraries::T(title)); }

void WindowTabBuilder::Add(std::shared_ptr<Tab> tab) {
    if (!tab) return;
    tab->window = this;
    _tabs.push_back(std::move(tab));
}

void WindowTabBuilder::Finish() {
    if (tabList) {
        qe::Handle<WindowTabBuilder> self(this);
        for (auto& tab : _tabs) {
            std::weak_ptr<Tab> weak = tab;
            UIElements::CreateImageButton(
                tab->icon, *tabList,
                [self, weak] {
                    auto t = weak.lock();
                    if (self && t) self->ShowTab(*t);
                },
                "click");
        }
    }
    finished_ = true;
    Object().SetActive(true);
    if (!_tabs.empty()) ShowTab(*_tabs.front());
}

void WindowTabBuilder::ShowTab(Tab& tab) {
    // Built from the stored title, not the current header text, so names do not pile up: title
    // Town and tab Units give "Town | Units".
    if (header) header->SetValue(_title + " | " + tab.name);
    if (!content) return;
    UIHelper::ClearChild(*content);
    tab.Show(*content);
}

void WindowTabBuilder::ShowTab(int index) {
    if (index < 0 || index >= Count()) return;
    ShowTab(*_tabs[static_cast<size_t>(index)]);
}

void WindowTabBuilder::CloseWindow() { Object().Destroy(); }

}  // namespace UI
