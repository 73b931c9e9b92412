/*
 * Builds the list-and-detail window from the splitWindow template and keeps the selection, the
 * detail and the select button in step. Add collects entries, then Finish makes their buttons,
 * shows the window and clicks the first one; from then on Add makes the button at once. An entry's
 * button runs Click, which either selects the entry or performs it and closes the window. The
 * callbacks made here hold the window by a qe::Handle and test it before use, so a click that
 * comes after the window is gone does nothing.
 */
#include "ui/windows/WindowBuilderSplit.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tree.h"
#include "library/Errors.h"
#include "library/T.h"
#include "library/TextHelper.h"
#include "ui/start/KAudio.h"
#include "ui/start/SpriteHelper.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/UIElements.h"
#include "ui/windows/UIHelper.h"
#include "ui/windows/WindowsMgmt.h"

namespace UI {

// Puts the title at the first "{0}", or after the text when there is none: "Build {0} now" with
// "Farm" gives "Build Farm now", and plain "Build" gives "Build Farm". The 3 skipped is the length
// of "{0}".
std::string SelectCaption(const std::string& text, const std::string& title) {
    size_t at = text.find("{0}");
    if (at == std::string::npos) return text + " " + title;
    return text.substr(0, at) + title + text.substr(at + 3);
}

SplitElement::SplitElement(const std::string& t, const qe::SpritePtr& i) : title(Tools::TextHelper::Cap(t)), icon(i) {}
SplitElement::SplitElement(const std::string& t, const std::string& i)
    : title(Tools::TextHelper::Cap(t)), icon(SpriteHelper::Load(i)) {}

WindowBuilderSplit& WindowBuilderSplit::Create(const std::string& title, std::optional<std::string> buttonText) {
    qe::SceneObject& root = WindowsMgmt::Root();
    UIElements* ui = UIElements::Find();
    qe::SceneObject& made = (ui ? *ui : DefaultElements()).splitWindow(root);
    made.SetName(title);
    auto* w = made.GetComponent<WindowBuilderSplit>();
    // Without this component there is nothing to return, so it throws; a missing title text below
    // is merely left unwritten.
    if (!w) throw Tools::InvalidDataError("The template splitWindow carries no WindowBuilderSplit");
    auto frame = qe::ui::ChildrenOf(made);
    if (!frame.empty()) {
        auto parts = qe::ui::ChildrenOf(*frame[0]);
        if (parts.size() > 1)
            if (auto* t = parts[1]->GetComponent<qe::ui::Text>()) t->SetValue(title);
    }
    w->SetButtonText(buttonText);
    return *w;
}

std::string WindowBuilderSplit::Title() const {
    auto frame = qe::ui::ChildrenOf(Object());
    if (frame.empty()) return "";
    auto parts = qe::ui::ChildrenOf(*frame[0]);
    auto* t = parts.size() > 1 ? parts[1]->GetComponent<qe::ui::Text>() : nullptr;
    return t ? t->Value() : "";
}

// Without a text or a button row no select button is made, and Click can then only select. The
// text is stored along with the button because UpdateSelectButton reads it whenever selectButton
// is set.
void WindowBuilderSplit::SetButtonText(const std::optional<std::string>& buttonText) {
    if (!buttonText || !buttonPanel) return;
    selectButtonText = buttonText;
    qe::Handle<WindowBuilderSplit> self(this);
    auto& b = UIHelper::CreateButton(
        "Select an element first", *buttonPanel,
        [self] {
            if (self) self->PerformSelected();
        },
        "");
    // Nothing is selected yet; UpdateSelectButton switches the button on once an entry without a
    // disabled reason is selected.
    b.interactable = false;
    selectButton = &b;
    FitButtonRow();
}

void WindowBuilderSplit::AddClose() {
    qe::Handle<WindowBuilderSplit> self(this);
    AddRowButton(
        Libraries::T("close"),
        [self] {
            if (self) self->CloseWindow();
        },
        "click");
}

qe::ui::Button* WindowBuilderSplit::AddRowButton(const std::string& title, std::function<void()> action,
                                                 const std::string& sound) {
    if (!buttonPanel) return nullptr;
    auto& b = UIHelper::CreateButton(title, *buttonPanel, std::move(action), sound);
    FitButtonRow();
    return &b;
}

void WindowBuilderSplit::FitButtonRow() {
    if (!buttonPanel) return;
    auto* row = buttonPanel->GetComponent<qe::ui::RectTransform>();
    auto buttons = qe::ui::ChildrenOf(*buttonPanel);
    if (!row || buttons.empty()) return;
    // Runs again after each new button, since the earlier ones must shrink: a row of 300 gives one
    // button 300, but three buttons 100 each.
    float w = row->spec.size.x / static_cast<float>(buttons.size());
    for (qe::SceneObject* b : buttons)
        if (auto* rt = b->GetComponent<qe::ui::RectTransform>()) rt->spec.size.x = w;
}

void WindowBuilderSplit::Add(SplitElementPtr ele, bool first) {
    if (!ele) return;
    ele->window = this;
    if (first)
        elements.insert(elements.begin(), ele);
    else
        elements.push_back(ele);
    // Before Finish the entry is only stored, as Finish makes the buttons of the whole list and
    // would otherwise make a second one.
    if (_finish) {
        AddButton(ele);
        // The column grows with it, or the new button would lie outside the scrolled area.
        if (auto* rt =
                splitElementButtonPanel ? splitElementButtonPanel->GetComponent<qe::ui::RectTransform>() : nullptr)
            rt->spec.size = {0, SplitColumnHeight(elements.size())};
    }
}

void WindowBuilderSplit::AddButton(const SplitElementPtr& e) {
    if (!splitElementButtonPanel) return;
    qe::Handle<WindowBuilderSplit> self(this);
    // Held weakly, so the button does not keep its entry alive; the click does nothing once the
    // entry is gone.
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

void WindowBuilderSplit::Finish() {
    if (splitElementButtonPanel)
        if (auto* rt = splitElementButtonPanel->GetComponent<qe::ui::RectTransform>())
            rt->spec.size = {0, SplitColumnHeight(elements.size())};
    // A copy: an entry's detail may add entries while it is shown.
    auto list = elements;
    for (auto& e : list) AddButton(e);
    Object().SetActive(true);
    // Set before the first Click, whose detail may call Add: only with _finish set does Add make
    // the button of such a late entry.
    _finish = true;
    if (!list.empty()) Click(list.front());
}

void WindowBuilderSplit::Click(const SplitElementPtr& e) {
    if (!e) return;
    // A click on the entry already selected performs it, but only when the window has a select
    // button and the entry is not disabled. As Finish selects the first entry, one click on that
    // entry is enough.
    if (!e->disabled && selectedElement == e && selectButton) {
        KAudio::Play(e->audioPerform);
        e->Perform();
        CloseWindow();
        return;
    }
    selectedElement = e;
    ShowDetail();
    UpdateSelectButton();
}

void WindowBuilderSplit::ShowDetail() {
    if (!infoPanel || !selectedElement) return;
    infoPanel->DestroyChildren();
    PanelBuilder& panel = WidgetPanelBuilder::Create(*infoPanel);
    SplitElementPtr keep = selectedElement;  // the detail may reload the window
    keep->ShowDetail(panel);
    panel.CalcSize();
    KAudio::Play(keep->audioSwitch);
}

void WindowBuilderSplit::UpdateSelectButton() {
    if (!selectButton || !selectedElement) return;
    // A disabled entry can still be selected and read; the button then shows the reason in place
    // of the caption and cannot be pressed.
    if (selectedElement->disabled) {
        UIHelper::UpdateButtonText(*selectButton, *selectedElement->disabled);
        selectButton->interactable = false;
    } else {
        selectButton->interactable = true;
        UIHelper::UpdateButtonText(*selectButton, SelectCaption(*selectButtonText, selectedElement->title));
    }
}

void WindowBuilderSplit::PerformSelected() {
    // The copy keeps the entry alive through Perform, even if the selection changes meanwhile.
    SplitElementPtr e = selectedElement;
    if (!e || e->disabled) return;
    KAudio::Play(e->audioPerform);
    e->Perform();
    CloseWindow();
}

void WindowBuilderSplit::CloseWindow() { Object().Destroy(); }

void WindowBuilderSplit::Reload() {
    if (!selectedElement) return;
    // Builds the detail from scratch, so the entry's switch sound plays again too.
    ShowDetail();
    UpdateSelectButton();
}

}  // namespace UI
