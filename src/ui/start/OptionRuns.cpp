#include "ui/start/OptionRuns.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LogConsole.h"
#include "engine/ui/ModsScene.h"
#include "library/LSys.h"
#include "ui/start/KAudio.h"
#include "ui/windows/PanelBuilder.h"

namespace UI {

namespace {

Libraries::Option* SystemOption(const std::string& id) { return Libraries::LSys::SystemOption(id); }

// A stored text that is no flag counts as off here: a hook must not stop the start.
bool Flag(const std::string& id) {
    Libraries::Option* o = SystemOption(id);
    if (!o) return false;
    try {
        return o->Bool();
    } catch (const std::exception& e) {
        qe::Log::Warning(e.what());
        return false;
    }
}

}  // namespace

void OptionAudioMusic::Run() {
    if (KAudio* a = KAudio::Get()) a->UpdateAudio();
}

void OptionAudioSound::Run() {
    if (KAudio* a = KAudio::Get()) a->UpdateAudio();
}

void OptionFullscreen::Run() { qe::Services::SetFullscreen(Flag("fullscreen")); }

qe::ui::LogConsole* OptionShowLog::Console() {
    qe::App& app = qe::App::Get();
    // Only scenes with a window interface carry the console (not the transit or mods scene).
    if (!app.Find("UICanvas")) return nullptr;
    qe::SceneObject* holder = app.Find("MainCamera");
    if (!holder) holder = &app.Root();
    if (auto* c = holder->GetComponentInChildren<qe::ui::LogConsole>(true)) return c;
    float scale = 1;
    if (qe::SceneObject* canvas = app.Find("UICanvas"))
        if (auto* c = canvas->GetComponent<qe::ui::Canvas>()) scale = c->Scale();
    return &qe::ui::MakeLogConsole(*holder, scale);
}

void OptionShowLog::Run() {
    bool show = Flag("debug") && Flag("showLog");
    qe::ui::LogConsole* console = show ? Console() : nullptr;
    if (!show) {
        // Nothing to hide when no console was ever made.
        qe::SceneObject* holder = qe::App::Get().Find("MainCamera");
        if (!holder) holder = &qe::App::Get().Root();
        console = holder->GetComponentInChildren<qe::ui::LogConsole>(true);
    }
    if (console) console->Object().SetActive(show);
}

void OptionUiScale::Run() {
    Libraries::Option* option = SystemOption("uiScale");
    if (!option) return;
    float factor;
    if (option->Exist()) {
        factor = static_cast<float>(option->Int()) / 10.0f;
        if (factor <= 0) {
            qe::Log::Warning("ScaleFactor " + PanelBuilder::GeneralNumber(factor) + " has the wrong value.");
            factor = 1;
        }
    } else {
        factor = qe::ui::AutoScale(qe::Services::ScreenWidth(), qe::Services::ScreenDpi());
        // Storing runs this hook once more, which then finds the value.
        option->SetValue(std::to_string(static_cast<int>(factor * 10)));
    }
    qe::App& app = qe::App::Get();
    // The largest window (680 x 520 units with its margins) stays on the screen: a larger factor
    // would push windows past its edges, so it is cut to what fits. The stored choice stays.
    qe::Vec2i px = app.GetBackend().ScreenSize();
    if (px.x > 0 && px.y > 0)
        factor = std::min(factor, std::min(static_cast<float>(px.x) / 700.0f, static_cast<float>(px.y) / 540.0f));
    if (qe::SceneObject* canvas = app.Find("UICanvas"))
        if (auto* c = canvas->GetComponent<qe::ui::Canvas>()) c->SetScale(factor);
    qe::SceneObject* holder = app.Find("MainCamera");
    if (!holder) holder = &app.Root();
    if (auto* console = holder->GetComponentInChildren<qe::ui::LogConsole>(true))
        if (qe::ui::Canvas* c = console->GetCanvas()) c->SetScale(factor);
}

void UiScaleFollowsScreen::Update() {
    qe::Vec2i now = qe::Input::ScreenSize();
    if (now.x == seen_.x && now.y == seen_.y) return;
    // The scene's start applied the option for the first size already.
    bool first = seen_.x == 0 && seen_.y == 0;
    seen_ = now;
    if (!first) OptionUiScale().Run();
}

}  // namespace UI
