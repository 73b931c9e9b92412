/*
 * Keeps a canvas registered with the UiSystem from construction to OnDestroy or destruction, and
 * gives its size as screen pixels divided by the clamped scale.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"

namespace qe::ui {

Canvas::Canvas() { UiSystem::Get().AddCanvas(this); }
Canvas::~Canvas() { UiSystem::Get().RemoveCanvas(this); }

void Canvas::SetScale(float scale) {
    scale_ = std::clamp(scale, MinScale, MaxScale);
    UiSystem::ContentChanged();
}

Vec2 Canvas::Size() const {
    Vec2 px = UiSystem::Get().ScreenSize();
    return {px.x / scale_, px.y / scale_};
}

void Canvas::OnDestroy() {
    Widget::OnDestroy();
    UiSystem::Get().RemoveCanvas(this);
}

}  // namespace qe::ui
