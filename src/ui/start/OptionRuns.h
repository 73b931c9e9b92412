#pragma once
// The hooks of the system options: each applies one option's value to the running program, when the
// option is set and, for the options of category "start", when a scene starts.
#include "engine/Geometry.h"
#include "engine/SceneObject.h"
#include "library/IRun.h"

namespace qe::ui {
class LogConsole;
}

namespace UI {

class OptionAudioMusic : public Libraries::IRun {
  public:
    void Run() override;
    std::string ID() const override { return "audioMusic"; }
};

class OptionAudioSound : public Libraries::IRun {
  public:
    void Run() override;
    std::string ID() const override { return "audioSound"; }
};

class OptionFullscreen : public Libraries::IRun {
  public:
    void Run() override;
    std::string ID() const override { return "fullscreen"; }
};

// The log console shows only in debug mode, and then only while "showLog" is on.
class OptionShowLog : public Libraries::IRun {
  public:
    void Run() override;
    std::string ID() const override { return "showLog"; }
    // The console of the current scene, made under "MainCamera" (or the scene root) on first use;
    // null outside a scene with a window interface.
    static qe::ui::LogConsole* Console();
};

// "uiScale" in tenths: 10 is the canvas at its own size. Without a stored value the screen decides
// once, and the choice is stored.
class OptionUiScale : public Libraries::IRun {
  public:
    void Run() override;
    std::string ID() const override { return "uiScale"; }
};

// Applies "uiScale" again whenever the window changes its size (a resize, full screen), so the cut that
// keeps windows on the screen follows the window and the stored choice counts as far as it fits.
class UiScaleFollowsScreen : public qe::Component {
  public:
    void Update() override;

  private:
    qe::Vec2i seen_{0, 0};
};

// Kept so that a stored "night" has a hook; there is nothing to apply.
class OptionNight : public Libraries::IRun {
  public:
    void Run() override {}
    std::string ID() const override { return "night"; }
};

}  // namespace UI
