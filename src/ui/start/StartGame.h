#pragma once
// The title scene's controller: reads both libraries behind the loading screen, shows the version and
// warning lines, builds the title menu, greets a new version with "Good to know" and then asks the
// update server. Beside it the small components that move the player between scenes.
#include <string>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Task.h"
#include "library/IRun.h"

namespace qe::ui {
class Text;
}

namespace UI {

class StartGame : public qe::Component {
  public:
    qe::Handle<qe::ui::Text> warning;
    qe::Handle<qe::ui::Text> version;
    qe::Handle<qe::SceneObject> panel;    // "MenuPanel"
    qe::Handle<qe::SceneObject> content;  // the title's pictures and menu, shown once loading ends

    void Start() override;
    // One step of the start-up per frame, so each loading line is drawn once.
    void Update() override;

    qe::Task Start2();
    qe::Task CheckUpdate();
    // The start-up has ended and the menu is usable.
    bool Ready() const { return ready_; }

    // The version line: product, version, platform, company.
    static std::string VersionLine();
    // Quit once the menu stands, printing how long the start took.
    static bool& QuitAtMenu();

  private:
    void Finish();
    qe::Task start2_;
    bool running_ = false;
    bool ready_ = false;
};

class AndroidStartUp : public Libraries::IRun {
  public:
    void Run() override;
    std::string ID() const override { return "android"; }
};

class ComputerStartUp : public Libraries::IRun {
  public:
    void Run() override {}
    std::string ID() const override { return "computer"; }
};

// Switches vsync off and keeps the frame rate at target; while a loading screen shows, frames are not
// capped, so the lines it holds callers back for pass as fast as they can be drawn.
class SetTargetFrameRate : public qe::Component {
  public:
    int target = 30;
    void Awake() override;
    void Update() override;
};

// The transit scene: asks for the game scene on every frame.
class LoadNextScene : public qe::Component {
  public:
    void Update() override;
};

// The mods scene's way back to the title scene.
class BackToMain : public qe::Component {
  public:
    void Back() { Back2(); }
    static void Back2();
};

}  // namespace UI
