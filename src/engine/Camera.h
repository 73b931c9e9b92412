#pragma once
// An orthographic camera: the object's world position is the view centre, orthographic size is half
// the view height in world units. Screen points are pixels from the top left (see Input for the
// bottom-left form).
#include "engine/Geometry.h"
#include "engine/SceneObject.h"

namespace qe {

class Camera : public Component {
  public:
    float orthographicSize = 5;
    Color background = Color::Black();

    // The screen the camera draws to (the app's screen size).
    Vec2i Screen() const;
    float PixelsPerUnit() const;
    Vec2 ScreenToWorld(Vec2 screenTopLeft) const;
    Vec2 ScreenBottomLeftToWorld(Vec2 screenBottomLeft) const;
    Vec2 WorldToScreen(Vec2 world) const;
    // The world rectangle in view: x, y of the bottom left corner, w, h (y up).
    RectF ViewRect() const;

    // Overrides the screen size (0 = the app's), for tests and offscreen drawing.
    Vec2i screenOverride{0, 0};
};

}  // namespace qe
