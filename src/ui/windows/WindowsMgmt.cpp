/*
 * Finds the root that windows open under, lists the windows on show and closes the newest. Listing
 * goes by WindowMarker components below the root, so a window without a marker is not seen by
 * CloseNewest. Update also reports failed saves of the settings in a message window.
 */
#include "ui/windows/WindowsMgmt.h"

#include <stdexcept>

#include "engine/App.h"
#include "engine/Prefs.h"
#include "ui/start/KAudio.h"
#include "ui/windows/UIHelper.h"

namespace UI {

WindowsMgmt* WindowsMgmt::self = nullptr;

void WindowsMgmt::Update() {
    // Only the root that started last asks, so a failure is not taken by another one.
    if (self != this) return;
    std::string failure = qe::Prefs::TakeSaveFailure();
    if (!failure.empty()) UIHelper::ShowOk("Can not save the settings", failure);
}

void WindowMarker::DestroyWindow() {
    Object().Destroy();
    KAudio::Play("windowClose");
}

void WindowMarker::ObjectDestroy() { Object().Destroy(); }

std::vector<WindowMarker*> WindowsMgmt::GetAllOpenWindow() {
    std::vector<WindowMarker*> out;
    // Destroyed windows have already left the tree, so a window closed this frame never counts.
    for (WindowMarker* m : Object().GetComponentsInChildren<WindowMarker>(false))
        if (m->IsWindow && m->Object().Shown()) out.push_back(m);
    return out;
}

bool WindowsMgmt::CloseNewest() {
    auto open = GetAllOpenWindow();
    if (open.empty()) return false;
    open.back()->DestroyWindow();
    return true;
}

qe::SceneObject& WindowsMgmt::Root() {
    if (qe::SceneObject* root = qe::App::Get().Find("WindowsMgmt")) return *root;
    throw std::runtime_error("The scene " + std::to_string(qe::App::Get().SceneIndex()) +
                             " has no WindowsMgmt to open a window in");
}

void ExitButtonDestroy::Start() {
    if (!button) return;
    // Copied at Start: a later change of the window field does not reach the click.
    qe::Handle<qe::SceneObject> w = window;
    button->onClick.Add([w] {
        if (w) w->Destroy();
    });
}

void ClickableObject::OnClick(qe::ui::PointerButton b) {
    using qe::ui::PointerButton;
    // A button without a callback does nothing, though TakesClicks still claims the click.
    if (b == PointerButton::Left && left)
        left();
    else if (b == PointerButton::Middle && middle)
        middle();
    else if (b == PointerButton::Right && right)
        right();
}

}  // namespace UI
