#pragma once
// The window root of a scene and the marker by which windows are listed and the newest closed;
// beside them the small components scenes use to close objects from their own buttons, and the
// per-button click component.
#include <functional>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace UI {

class WindowMarker : public qe::Component {
  public:
    bool IsWindow = true;

    // Removes the whole window and plays "windowClose".
    void DestroyWindow();
    // Removes it without a sound.
    void ObjectDestroy();
};

class WindowsMgmt : public qe::Component {
  public:
    // The root of the scene that started last.
    static WindowsMgmt* self;

    void Awake() override { self = this; }
    // Tells the player once when the settings could not be written.
    void Update() override;
    void OnDestroy() override {
        if (self == this) self = nullptr;
    }

    // Markers with IsWindow on shown objects below the root, in hierarchy order (newest last).
    std::vector<WindowMarker*> GetAllOpenWindow();
    bool AnyOpenWindow() { return !GetAllOpenWindow().empty(); }
    // The close-window key: the newest window goes, with its sound. False when none was open.
    bool CloseNewest();

    // The object "WindowsMgmt" of the current scene; throws when the scene has none.
    static qe::SceneObject& Root();
};

// Removes `window` when `button` is clicked; no sound, no error guard.
class ExitButtonDestroy : public qe::Component {
  public:
    qe::Handle<qe::SceneObject> window;
    qe::Handle<qe::ui::Button> button;
    void Start() override;
};

class GUIWindow : public qe::Component {
  public:
    void CloseWindow() { Object().Destroy(); }
};

// Separate callbacks for the left, middle and right button; not guarded.
class ClickableObject : public qe::ui::Widget {
  public:
    std::function<void()> left, middle, right;

    bool TakesClicks() const override { return true; }
    void OnClick(qe::ui::PointerButton b) override;
};

}  // namespace UI
