#pragma once
// Runs the widgets once per frame: lays out every canvas, hit-tests the pointer, sends hover, press,
// click, drag and wheel events, feeds typed text to the focused field, and draws. It keeps only
// references that widgets withdraw when they go, so destroying a widget inside its own event is safe.
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Widget.h"

namespace qe::ui {

class Canvas;
class InputField;
class ScreenCover;

enum class EditKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

// One frame of input, in screen pixels.
struct UiInput {
    Vec2 screen{1280, 720};  // size of the screen
    Vec2 pointer;
    bool held[3] = {false, false, false};
    bool pressed[3] = {false, false, false};
    bool released[3] = {false, false, false};
    float wheel = 0;  // steps, positive away from the user
    std::string text;
    std::vector<EditKey> keys;
};

class UiSystem {
  public:
    static UiSystem& Get();

    // Layout and input for this frame. The layout is reused from the last one (the last frame's
    // drawing) while the tree, the widgets' content and the screen are unchanged.
    void Frame(const UiInput& input);
    // Lays out every canvas without handling input (for code that reads rectangles right away).
    void Layout();
    // A text or a picture changed: what depends on its size is laid out again.
    static void ContentChanged() { ++contentVersion_; }
    void Draw();

    void SetPainter(Painter* painter) {
        Painter* next = painter ? painter : &measuring_;
        if (next != painter_) ++painterGeneration_;
        painter_ = next;
    }
    Painter& painter() { return *painter_; }
    // Changes with the painter, so measurements cached with another painter are redone.
    int PainterGeneration() const { return painterGeneration_; }
    // The app's screen (from qe::Input) unless a size was set here (tests without an app).
    Vec2 ScreenSize() const;
    void SetScreenSize(Vec2 px) {
        screen_ = px;
        fixedScreen_ = true;
    }

    // The object under the pointer (nullptr when the pointer is over no widget).
    SceneObject* Hovered() const { return hoveredObject_.Get(); }
    bool PointerOverUi() const { return Hovered() != nullptr; }
    // This frame's press of the button landed on a widget; it stays taken even when that widget's
    // click closed its window in the same frame.
    bool PressTaken(int button) const { return button >= 0 && button < 3 && pressTaken_[button]; }
    // The object a pixel position would hit.
    SceneObject* HitTest(Vec2 px);

    InputField* Focused() const { return focus_.Get(); }
    void SetFocus(InputField* field);

    // Called by behaviours as they go and by canvases as they come and go.
    void Forget(Widget* b);
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    void AddCover(ScreenCover* c);
    void RemoveCover(ScreenCover* c);
    // The shown cover on a canvas, if any: while there is one, only it is laid out, hit and drawn.
    ScreenCover* ActiveCover() const;

    // Drops all state (between scenes and tests).
    void Reset();

  private:
    std::vector<Canvas*> SortedCanvases(bool topFirst) const;
    void LayoutCover(ScreenCover& cover, Canvas& canvas);
    void UpdateHover(SceneObject* hit);
    void TextInputChanged(bool active);

    std::vector<Canvas*> canvases_;
    std::vector<ScreenCover*> covers_;
    struct LayoutStamp {
        uint64_t tree = ~uint64_t(0), content = 0;
        int painter = 0;
        Vec2 screen;
        bool operator==(const LayoutStamp&) const = default;
    };
    LayoutStamp Stamp() const;
    LayoutStamp laidOut_;
    // The last hit test, reused while the pointer stands and nothing was laid out since.
    uint64_t layouts_ = 0, hitLayouts_ = ~uint64_t(0);
    Vec2 hitPointer_;
    Handle<SceneObject> hit_;
    inline static uint64_t contentVersion_ = 0;
    MeasuringPainter measuring_;
    Painter* painter_ = &measuring_;
    int painterGeneration_ = 0;
    Vec2 screen_{1280, 720};
    bool fixedScreen_ = false;
    Vec2 lastPointer_;

    Handle<SceneObject> hoveredObject_;
    std::vector<Handle<Widget>> hovered_;
    Handle<Widget> pressed_[3];
    bool pressTaken_[3] = {false, false, false};
    Handle<Widget> drag_;
    bool dragging_ = false;
    Vec2 dragStart_;
    Handle<InputField> focus_;
    bool capturing_ = false;  // text entry switched on
};

// True while an input field has keyboard focus: game key bindings must not fire then.
bool HasTextFocus();

}  // namespace qe::ui
