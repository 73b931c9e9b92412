#pragma once
// The few questions the widget layer asks of the scene tree, in one place.
#include <vector>

#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/RectMath.h"

namespace qe::ui {

class Widget;

// Shown: active itself and in every parent, and not destroyed.
bool IsShown(const SceneObject& obj);
std::vector<SceneObject*> ChildrenOf(SceneObject& obj);
std::vector<Widget*> WidgetsOf(SceneObject& obj);
SceneObject* ParentOf(SceneObject& obj);
// Whether `obj` lies in the subtree of `root` (itself included).
bool IsInside(SceneObject& obj, SceneObject& root);

}  // namespace qe::ui

namespace qe::ui {
// A new child at the end of `parent`'s children, with a rectangle.
SceneObject& NewChild(SceneObject& parent, const std::string& name, const RectSpec& spec);
}  // namespace qe::ui
