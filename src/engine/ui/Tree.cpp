/*
 * Wraps the scene tree's queries for the widget code, leaving out destroyed children and disabled
 * widgets.
 */
#include "engine/ui/Tree.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Widget.h"

namespace qe::ui {

bool IsShown(const SceneObject& obj) { return obj.Shown(); }

std::vector<SceneObject*> ChildrenOf(SceneObject& obj) {
    // The list is the caller's own, so children added or removed during a walk don't disturb the
    // iteration.
    std::vector<SceneObject*> out = obj.Children();
    std::erase_if(out, [](SceneObject* c) { return c->Destroyed(); });
    return out;
}

std::vector<Widget*> WidgetsOf(SceneObject& obj) {
    std::vector<Widget*> out = obj.GetComponents<Widget>();
    std::erase_if(out, [](Widget* w) { return !w->Enabled(); });
    return out;
}

SceneObject* ParentOf(SceneObject& obj) { return obj.Parent(); }

bool IsInside(SceneObject& obj, SceneObject& root) { return &obj == &root || root.IsAncestorOf(obj); }

SceneObject& NewChild(SceneObject& parent, const std::string& name, const RectSpec& spec) {
    SceneObject& o = parent.AddChild(name);
    // Only the spec is set here; the resolved rectangle is filled in by the next layout that
    // reaches the object.
    o.AddComponent<RectTransform>().spec = spec;
    return o;
}

}  // namespace qe::ui
