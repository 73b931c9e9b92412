/*
 * Keeps the tree's links, destroyed flags and version counter in step as objects and components
 * come, move and go. Each object owns its children and components through unique_ptr, while
 * parent_ and object_ are plain back pointers, so a move hands over the ownership and then sets
 * the back pointer. Destroying an object marks its whole subtree, takes the top out of its
 * parent's list and passes that one pointer to App. Lookups and Shown() test the flags, and a
 * changed version tells holders of gathered lists that these are stale.
 */
#include "engine/SceneObject.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/Guard.h"
#include "engine/Log.h"

namespace qe {

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && object_ && object_->Shown(); }

void Component::SetEnabled(bool on) {
    // Only a real switch counts as a change, so setting the same value again leaves gathered lists
    // valid.
    if (on != enabled_) SceneObject::TreeChanged();
    enabled_ = on;
}

void Component::Destroy() {
    // MarkDestroyed sets destroyed_ too, so a component of a destroyed object stops here and stays
    // owned by that object.
    if (destroyed_ || !object_) return;
    SceneObject::TreeChanged();
    destroyed_ = true;
    MarkDead();
    if (auto owned = object_->DetachComponent(this)) App::Get().Bury(std::move(owned));
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

SceneObject& SceneObject::AddChild(std::string name) {
    auto child = std::make_unique<SceneObject>(std::move(name));
    child->parent_ = this;
    TreeChanged();
    // A child added under a destroyed object goes with it.
    if (destroyed_) child->MarkDestroyed();
    children_.push_back(std::move(child));
    return *children_.back();
}

// Returns a copy of non-owning pointers, so a caller can destroy or move children while looping
// over it.
std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

bool SceneObject::IsAncestorOf(const SceneObject& other) const {
    for (const SceneObject* p = other.parent_; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// Leaves parent_ as it was and does not touch the version: SetParent overwrites parent_,
// SetSiblingIndex reinserts under the same parent, and the callers report the change.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    if (it == siblings.end()) return nullptr;
    // The pointer is moved out before the erase; erasing a slot that still owned this object would
    // delete it.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
    return owned;
}

bool SceneObject::SetParent(SceneObject& newParent, int index) {
    // A root is refused as well: it sits in no children_ list, so there is no unique_ptr to move.
    if (destroyed_ || newParent.destroyed_ || !parent_ || &newParent == this || IsAncestorOf(newParent)) {
        if (&newParent == this || IsAncestorOf(newParent))
            Log::Warning("SetParent: " + name_ + " would contain itself");
        return false;
    }
    std::unique_ptr<SceneObject> owned = Detach();
    if (!owned) return false;
    auto& siblings = newParent.children_;
    // The index counts positions after the detach. With children A, B, C, moving A to 2 under the
    // same parent gives B, C, A. A negative or too large index appends.
    size_t at = index < 0 || size_t(index) > siblings.size() ? siblings.size() : size_t(index);
    siblings.insert(siblings.begin() + at, std::move(owned));
    parent_ = &newParent;
    TreeChanged();
    return true;
}

int SceneObject::SiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return int(i);
    // Reached when parent_ is set but its list no longer holds this object, as after Destroy().
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    if (!parent_ || destroyed_) return;
    SceneObject* parent = parent_;
    std::unique_ptr<SceneObject> owned = Detach();
    auto& siblings = parent->children_;
    // A negative index means first here, whereas in SetParent it means last.
    size_t at = index < 0 ? 0 : std::min(size_t(index), siblings.size());
    siblings.insert(siblings.begin() + at, std::move(owned));
    TreeChanged();
}

void SceneObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}

void SceneObject::SetAsFirstSibling() { SetSiblingIndex(0); }

bool SceneObject::Shown() const {
    for (const SceneObject* p = this; p; p = p->parent_)
        if (!p->active_ || p->destroyed_) return false;
    return true;
}

Vec2 SceneObject::WorldScale() const {
    Vec2 s = transform.scale;
    for (const SceneObject* p = parent_; p; p = p->parent_) s = s.Scaled(p->transform.scale);
    return s;
}

Vec2 SceneObject::WorldPosition() const {
    if (!parent_) return transform.position;
    return parent_->WorldPosition() + transform.position.Scaled(parent_->WorldScale());
}

void SceneObject::SetWorldPosition(Vec2 world) {
    if (!parent_) {
        transform.position = world;
        return;
    }
    Vec2 origin = parent_->WorldPosition(), scale = parent_->WorldScale();
    // Inverts WorldPosition: with the parent at 10 and scale 2, world 16 becomes local 3. On an
    // axis with scale 0 every local value lands on the parent's origin, so 0 is stored instead of
    // dividing.
    transform.position = {scale.x != 0 ? (world.x - origin.x) / scale.x : 0,
                          scale.y != 0 ? (world.y - origin.y) / scale.y : 0};
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    TreeChanged();
    if (destroyed_) {
        c->destroyed_ = true;
        c->MarkDead();
        return;
    }
    // Runs last, so Awake can already use Object() and find its own component through
    // GetComponent.
    Guarded("Awake", [&] { c->Awake(); });
}

std::unique_ptr<Component> SceneObject::DetachComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
    if (it == components_.end()) return nullptr;
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    return owned;
}

std::vector<Component*> SceneObject::Components() const {
    std::vector<Component*> out;
    for (auto& c : components_)
        if (!c->destroyed_) out.push_back(c.get());
    return out;
}

SceneObject* SceneObject::Find(std::string_view name) {
    SceneObject* found = nullptr;
    Visit(true, [&](SceneObject& o) {
        if (o.name_ == name) found = &o;
        return found == nullptr;
    });
    return found;
}

// Takes the first live child that matches at each level and never backtracks: with two children
// named "Panel", only the first is searched for "Title".
SceneObject* SceneObject::FindPath(std::string_view path) {
    SceneObject* at = this;
    while (at && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        SceneObject* next = nullptr;
        for (auto& c : at->children_)
            if (!c->destroyed_ && c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives null, since only descendants count.
    return at == this ? nullptr : at;
}

void SceneObject::MarkDestroyed() {
    TreeChanged();
    destroyed_ = true;
    MarkDead();
    for (auto& c : components_) {
        c->destroyed_ = true;
        c->MarkDead();
    }
    for (auto& child : children_) child->MarkDestroyed();
}

void SceneObject::Destroy() {
    if (destroyed_) return;
    if (!parent_) {
        Log::Warning("Destroy: a scene root cannot be destroyed (" + name_ + ")");
        return;
    }
    // Marking comes before detaching and covers all descendants. They stay linked below this
    // object, so a single pointer carries the whole subtree.
    MarkDestroyed();
    if (auto owned = Detach()) App::Get().Bury(std::move(owned));
}

void SceneObject::DestroyChildren() {
    // Copy first: each Destroy takes the child out of children_.
    for (SceneObject* child : Children()) child->Destroy();
}

}  // namespace qe
