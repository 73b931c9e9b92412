#pragma once
// Base of every widget component: its rectangle, the pointer events the canvas delivers, and drawing.
// The canvas keeps weak references to behaviours (hover, press, focus); a behaviour tells it when it
// goes away so no event ever reaches a destroyed widget.
#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/RectMath.h"

namespace qe::ui {

enum class PointerButton { Left = 0, Middle = 1, Right = 2 };
const char* ButtonName(PointerButton b);

class Painter;
class RectTransform;

// What a widget draws with: the painter, the pixel scale of its canvas and the group alpha above it.
struct DrawContext {
    Painter* painter = nullptr;
    float scale = 1;
    float alpha = 1;
    Rect clip;  // in pixels
};

class Widget : public Component {
  public:
    // Pointer events; positions in canvas units.
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerDown(PointerButton, Vec2) {}
    virtual void OnPointerUp(PointerButton, Vec2) {}
    virtual void OnClick(PointerButton) {}
    virtual void OnDrag(Vec2 position, Vec2 delta) {}
    virtual void OnDragEnd() {}
    virtual void OnScroll(float wheelSteps) {}

    // Which events this behaviour takes; the canvas sends an event to the nearest object (from the
    // one under the pointer upwards) that has a behaviour taking it.
    virtual bool TakesClicks() const { return false; }
    virtual bool TakesDrag() const { return false; }
    // Drags that start only after the pointer moved a few pixels (scrolling inside a list of buttons).
    virtual bool DragNeedsThreshold() const { return false; }
    virtual bool TakesScroll() const { return false; }
    // Whether children are drawn and hit only inside this object's rectangle.
    virtual bool ClipsChildren() const { return false; }
    // Whether the pointer can land on this object at all.
    virtual bool IsHitTarget() const { return false; }

    virtual void Draw(DrawContext&) {}
    // Drawn after the children, over them (a scroll bar).
    virtual void DrawOver(DrawContext&) {}
    // The height this behaviour's content needs at `width` (text), or < 0 when it has no say.
    virtual float PreferredHeight(float width) { return -1; }

    void OnDestroy() override;

    // The object's rectangle (added on first use).
    RectTransform& Bounds();
    // A short description for error messages: the object's name.
    std::string Describe() const;
};

}  // namespace qe::ui
