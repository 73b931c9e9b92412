/*
 * Makes and updates buttons and offers small helpers for windows. Each button comes from the
 * current templates, gets its text and icon by child index, and is then wired with its click
 * listeners. The updaters also work on finished buttons, as when the split view changes the
 * caption of its select button.
 */
#include "ui/windows/UIHelper.h"

#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tree.h"
#include "library/ExceptionHelper.h"
#include "library/TextHelper.h"
#include "ui/start/KAudio.h"
#include "ui/windows/UIElements.h"
#include "ui/windows/WindowPanelBuilder.h"

namespace UI {

namespace {

UIElements& Elements() {
    UIElements* ui = UIElements::Find();
    return ui ? *ui : DefaultElements();
}

void Wire(qe::ui::Button& b, UIHelper::Action action, const std::string& sound) {
    // Listeners in order: a failing action stops the event before the sound.
    auto mark = std::make_shared<int>(0);
    // The mark is taken before the action runs and handed to PlayAfter afterwards. It lives in a
    // shared int because two separate listeners need the same value, taken afresh on each click.
    b.onClick.Add([mark] { *mark = KAudio::Mark(); });
    if (action) b.onClick.Add([action = std::move(action)] { UIHelper::Guard(action); });
    if (!sound.empty()) b.onClick.Add([sound, mark] { KAudio::PlayAfter(sound, *mark); });
}

}  // namespace

void UIHelper::Guard(const Action& action) {
    try {
        if (action) action();
    } catch (...) {
        // current_exception yields the caught error only while the handler is active, so it is
        // fetched here. Exceptions of other types than std::exception arrive here too.
        Tools::ExceptionHelper::ShowException(std::current_exception());
    }
}

qe::ui::Button& UIHelper::CreateButton(const std::string& title, qe::SceneObject& parent, Action action,
                                       const std::string& sound) {
    qe::SceneObject& o = Elements().button(parent);
    auto* b = o.GetComponent<qe::ui::Button>();
    UpdateButtonText(*b, title);
    Wire(*b, std::move(action), sound);
    return *b;
}

qe::ui::Button& UIHelper::CreateImageTextButton(const std::string& title, const qe::SpritePtr& icon,
                                                qe::SceneObject& parent, Action action, const std::string& sound) {
    qe::SceneObject& o = Elements().imageTextButton(parent);
    auto* b = o.GetComponent<qe::ui::Button>();
    UpdateButtonText(*b, title);
    UpdateButtonImage(*b, icon);
    Wire(*b, std::move(action), sound);
    return *b;
}

void UIHelper::UpdateButtonText(qe::ui::Button& button, const std::string& title) {
    // The object keeps the title as given while the caption gets a capital first letter: "start"
    // names the object start and shows Start. ButtonText therefore returns Start.
    button.Object().SetName(title);
    auto children = qe::ui::ChildrenOf(button.Object());
    if (!children.empty())
        if (auto* t = children[0]->GetComponent<qe::ui::Text>()) t->SetValue(Tools::TextHelper::Cap(title));
}

void UIHelper::UpdateButtonImage(qe::ui::Button& button, const qe::SpritePtr& icon) {
    auto children = qe::ui::ChildrenOf(button.Object());
    if (children.size() > 1)
        if (auto* img = children[1]->GetComponent<qe::ui::Image>()) img->SetSprite(qe::ui::SpriteRef(icon));
}

void UIHelper::UpdateButtonImageColor(qe::ui::Button& button, qe::Color color) {
    auto children = qe::ui::ChildrenOf(button.Object());
    if (children.size() > 1)
        if (auto* img = children[1]->GetComponent<qe::ui::Image>()) img->color = color;
}

std::string UIHelper::ButtonText(qe::ui::Button& button) {
    auto children = qe::ui::ChildrenOf(button.Object());
    if (children.empty()) return "";
    auto* t = children[0]->GetComponent<qe::ui::Text>();
    return t ? t->Value() : "";
}

// Inactive children are left alone, so hidden objects under the parent survive the clearing.
void UIHelper::ClearChild(qe::SceneObject& go) {
    for (qe::SceneObject* c : qe::ui::ChildrenOf(go))
        if (c->ActiveSelf()) c->Destroy();
}

void UIHelper::HoverEnter(qe::ui::Button& button, std::function<void()> enter, std::function<void()> exit) {
    auto* events = button.Object().GetComponent<qe::ui::PointerEvents>();
    // The component is reused when present, and handlers are added to those already there, not put
    // in their place.
    if (!events) events = &button.Object().AddComponent<qe::ui::PointerEvents>();
    if (enter) events->onEnter.Add(std::move(enter));
    if (exit) events->onExit.Add(std::move(exit));
}

void UIHelper::ShowOk(const std::string& title, const std::string& desc) {
    WindowPanelBuilder& w = WindowPanelBuilder::Create(title);
    // The text goes in before the close button, and Finish comes last, once the content is
    // complete.
    w.panel->RichText(desc);
    w.AddClose();
    w.Finish(300);
}

}  // namespace UI
