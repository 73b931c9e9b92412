/*
 * Converts between screen pixels and world units, with the object's world position at the middle
 * of the screen. The scale comes from PixelsPerUnit and the size from Screen, so an override
 * affects both.
 */
#include "engine/Camera.h"

#include "engine/Input.h"

namespace qe {

Vec2i Camera::Screen() const {
    if (screenOverride.x > 0 && screenOverride.y > 0) return screenOverride;
    return Input::ScreenSize();
}

// A height of 720 with size 5 gives 72. The lower bound prevents division by zero.
float Camera::PixelsPerUnit() const {
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return Screen().y / (2 * size);
}

Vec2 Camera::ScreenToWorld(Vec2 p) const {
    Vec2i s = Screen();
    float ppu = PixelsPerUnit();
    Vec2 centre = Object().WorldPosition();
    // The y term is subtracted because screen y grows downwards and world y upwards.
    return {centre.x + (p.x - s.x / 2.0f) / ppu, centre.y - (p.y - s.y / 2.0f) / ppu};
}

Vec2 Camera::ScreenBottomLeftToWorld(Vec2 p) const { return ScreenToWorld({p.x, float(Screen().y) - p.y}); }

Vec2 Camera::WorldToScreen(Vec2 w) const {
    Vec2i s = Screen();
    float ppu = PixelsPerUnit();
    Vec2 centre = Object().WorldPosition();
    return {s.x / 2.0f + (w.x - centre.x) * ppu, s.y / 2.0f - (w.y - centre.y) * ppu};
}

RectF Camera::ViewRect() const {
    Vec2i s = Screen();
    float ppu = PixelsPerUnit();
    Vec2 centre = Object().WorldPosition();
    float w = s.x / ppu, h = s.y / ppu;
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

}  // namespace qe
