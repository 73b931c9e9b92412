/*
 * Runs the title scene's start-up as a coroutine that Update steps once a frame until it ends or
 * throws. Start2 reads the system library, then the game library, and passes to Finish, which
 * needs both for the texts, options and menu. Finish swaps the loading screen for the content,
 * greets a changed version and starts the update check as a sequence of its own, so the menu does
 * not wait for the network. The small components at the end hold the frame rate and switch scenes.
 */
#include "ui/start/StartGame.h"

#include <cstdio>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Redraw.h"
#include "engine/Services.h"
#include "engine/ui/Text.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/LoadingScreen.h"
#include "library/Option.h"
#include "library/TextHelper.h"
#include "ui/buttons/GameButton.h"
#include "ui/start/KAudio.h"
#include "ui/start/SceneReady.h"
#include "ui/start/UpdateCheck.h"
#include "ui/windows/WindowPanelBuilder.h"

namespace UI {

namespace {

// Null when the scene has no canvas or no loading screen. Inactive objects are searched too, since
// the screen is built inactive.
LoadingScreen* SceneLoadingScreen() {
    qe::SceneObject* canvas = qe::App::Get().Find("UICanvas");
    return canvas ? canvas->GetComponentInChildren<LoadingScreen>(true) : nullptr;
}

// An entry without a translated description is logged and skipped, so the others still show.
// Without a help library the window opens with no entries.
void ShowGoodToKnow() {
    WindowPanelBuilder& w = WindowPanelBuilder::Create("Good to know");
    auto* helps = Libraries::LSys::tem ? Libraries::LSys::tem->helps : nullptr;
    if (helps) {
        for (Libraries::BaseData* help : helps->GetAllByCategory("start")) {
            if (!reqs::Check(help->req, nullptr, false)) continue;
            auto desc = help->Desc();
            if (!desc) {
                qe::Log::Warning("help " + help->id + ": the description " + help->desc + " is not translated");
                continue;
            }
            w.panel->AddHeaderLabel(help->Name());
            w.panel->RichText(*desc);
        }
    } else {
        qe::Log::Warning("The help library is missing: Good to know stays empty");
    }
    w.AddClose();
    w.Finish(300);
}

}  // namespace

// Callers set the flag through the returned reference; it has to be set before Finish reads it.
bool& StartGame::QuitAtMenu() {
    static bool quit = false;
    return quit;
}

std::string StartGame::VersionLine() {
    return qe::Services::Product() + " V" + qe::Services::Version() + "-" + qe::Services::Platform() + " - " +
           qe::Services::Company();
}

void StartGame::Start() {
    Libraries::LClass::Init();
    start2_ = Start2();
    running_ = true;
}

void StartGame::Update() {
    if (!running_) return;
    qe::RequestRedraw();
    try {
        start2_.Step();
    } catch (const std::exception& e) {
        qe::Log::Error(std::string("The start-up failed: ") + e.what());
        // Cleared before the clean-up below, so the failed task is not stepped again even if that
        // throws.
        running_ = false;
        if (auto* load = SceneLoadingScreen()) load->FinishLoading();
        if (content) content->SetActive(true);
        return;
    }
    if (start2_.Done()) running_ = false;
}

// A missing loading screen is only logged; the libraries are read all the same.
qe::Task StartGame::Start2() {
    KAudio::PlayMusic("title", true);
    LoadingScreen* load = SceneLoadingScreen();
    if (!load) qe::Log::Warning("The title scene has no loading screen");
    co_await Libraries::LSys::Init(load);
    co_await Libraries::L::Init();
    co_await Libraries::LSys::LoadScreen().ShowMessage("Prepare main menu");
    Finish();
}

void StartGame::Finish() {
    qe::Log::Info("Start main menu V" + qe::Services::Version() + "-" + qe::Services::Platform());
    if (version) version->SetValue(VersionLine());
    if (warning) {
        auto* helps = Libraries::LSys::tem ? Libraries::LSys::tem->helps : nullptr;
        std::optional<std::string> beta;
        if (helps && helps->ContainsKey("beta")) beta = (*helps)["beta"].Desc();
        // The text marks line breaks with ";;", so "a;;b" shows as two lines.
        if (beta)
            warning->SetValue(Tools::TextHelper::ReplaceAll(*beta, ";;", "\n"));
        else
            qe::Log::Warning("The help beta or its description is missing: no warning line");
    }
    // Options run while the content is still hidden, so a scale they set is in place before the
    // menu is seen.
    Libraries::OptionHelper::RunStartOptions();
    if (panel) GameButtonMgmt::BuildMenu(nullptr, "title", nullptr, true, *panel);
    Libraries::LSys::LoadScreen().FinishLoading();
    if (content) content->SetActive(true);

    // Has to be asked before "lastVersion" is stored below, or no start would count as the first.
    bool firstRun = !qe::Prefs::HasKey("lastVersion");
    if (firstRun) {
        if (qe::Services::Platform() == "android")
            AndroidStartUp().Run();
        else
            ComputerStartUp();  // made, not run: a desktop needs no set-up
    }
    // The default "x" makes a first start count as a new version too. Any difference counts, an
    // older version included: stored "1.1" and running "1.0" greets once.
    std::string last = qe::Prefs::GetString("lastVersion", "x");
    if (last != qe::Services::Version()) {
        // Saved before the window is built, so a greeting that fails is not tried again at the
        // next start.
        qe::Prefs::SetString("lastVersion", qe::Services::Version());
        qe::Prefs::Save();
        try {
            ShowGoodToKnow();
        } catch (const std::exception& e) {
            qe::Log::Error(std::string("Good to know: ") + e.what());
        }
    }
    // Set before SceneReady is called, so its listener already finds Ready() true.
    ready_ = true;
    qe::App::Get().StartSequence(CheckUpdate(), &Object());
    SceneReady()(0);
    if (QuitAtMenu()) {
        std::printf("title menu after %d frames\n", static_cast<int>(qe::App::Get().FrameCount()));
        qe::App::Get().Quit();
    }
}

qe::Task StartGame::CheckUpdate() { co_await UpdateCheck::Run(); }

void AndroidStartUp::Run() {
    if (auto* o = Libraries::LSys::SystemOption("centermouse")) o->SetValue("true");
}

void SetTargetFrameRate::Awake() {
    qe::App::Get().SetVsync(false);
    qe::App::Get().SetTargetFrameRate(target);
}

// Undoes a rate set by other code, so a lasting change has to go through target.
void SetTargetFrameRate::Update() {
    if (qe::App::Get().TargetFrameRate() != target) qe::App::Get().SetTargetFrameRate(target);
}

void LoadNextScene::Update() { qe::App::Get().LoadScene(2); }

void BackToMain::Back2() { qe::App::Get().LoadScene(0); }

}  // namespace UI
