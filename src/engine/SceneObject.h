#pragma once
// The scene tree: named objects with a parent, ordered children (child order is drawing order and
// pointer order: the last child is on top), an active flag, a 2D transform and components.
// Destroy() takes an object out of the tree, its parent's child count and every lookup at once;
// the memory goes at the end of the frame, so it is safe to destroy an object from its own callback.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Handle.h"

namespace qe {

class SceneObject;

// Local placement relative to the parent. World units: y grows upwards; UI rects use their own
// component for layout and ignore this.
struct Transform {
    Vec2 position;
    Vec2 scale{1, 1};
};

// Behaviour attached to a scene object. Callbacks run only while the component is enabled and its
// object is shown. Each callback is guarded: an exception is logged at error level and the game goes on.
class Component : public Tracked {
  public:
    virtual ~Component() = default;

    // Right after the component is added (the object is set).
    virtual void Awake() {}
    // Once, before the first Update of the component.
    virtual void Start() {}
    // Every frame.
    virtual void Update() {}
    // When the component or its object is freed (end of the frame of the Destroy()).
    virtual void OnDestroy() {}

    SceneObject& Object() const { return *object_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, not destroyed, and the object is shown.
    bool IsActiveAndEnabled() const;
    // Removes this component at once (deferred free); idempotent.
    void Destroy();

  private:
    friend class SceneObject;
    friend class App;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
};

using Behaviour = Component;

class SceneObject : public Tracked {
  public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // --- tree ---
    SceneObject* Parent() const { return parent_; }
    // A new object as the last child.
    SceneObject& AddChild(std::string name = "Object");
    size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    std::vector<SceneObject*> Children() const;
    // Moves this object under newParent at index (or last); refused for a destroyed parent or a descendant.
    bool SetParent(SceneObject& newParent, int index = -1);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsAncestorOf(const SceneObject& other) const;

    // --- active and shown ---
    bool ActiveSelf() const { return active_; }
    void SetActive(bool on) {
        if (on != active_) ++treeVersion_;
        active_ = on;
    }
    // Active here and in every ancestor (and not destroyed).
    bool Shown() const;

    // --- transform ---
    Transform transform;
    Vec2 WorldPosition() const;
    Vec2 WorldScale() const;
    void SetWorldPosition(Vec2 world);

    // --- components ---
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // The first component of type T on this object.
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    std::vector<Component*> Components() const;

    // --- lookups (destroyed objects are never found) ---
    // This object or a descendant named name, depth first, inactive ones included.
    SceneObject* Find(std::string_view name);
    // A descendant by a '/'-separated path of child names ("Panel/Title"), inactive ones included.
    SceneObject* FindPath(std::string_view path);
    // The first T on this object or a descendant, depth first; inactive objects only if asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        Visit(includeInactive, [&](SceneObject& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    // Every T on this object and its descendants in depth-first order, shown objects only unless asked.
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        Visit(includeInactive, [&](SceneObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Depth-first walk; visit returns false to stop. Inactive subtrees are skipped unless asked.
    template <class F> bool Visit(bool includeInactive, F&& visit) {
        if (destroyed_ || (!includeInactive && !active_)) return true;
        if (!visit(*this)) return false;
        for (size_t i = 0; i < children_.size(); ++i)
            if (!children_[i]->Visit(includeInactive, visit)) return false;
        return true;
    }

    // --- lifetime ---
    // Takes the object and its subtree out of the scene at once; OnDestroy and the free follow at the
    // end of the frame. Idempotent; safe from the object's own callbacks.
    void Destroy();
    bool Destroyed() const { return destroyed_; }
    // Destroys every child.
    void DestroyChildren();

    // Changes whenever an object or component comes, goes, moves in the tree or is switched on or
    // off, so lists gathered from the tree can be kept until it changes.
    static uint64_t TreeVersion() { return treeVersion_; }
    static void TreeChanged() { ++treeVersion_; }

  private:
    friend class App;
    friend class Component;
    void Attach(std::unique_ptr<Component> component);
    void MarkDestroyed();
    std::unique_ptr<SceneObject> Detach();
    std::unique_ptr<Component> DetachComponent(Component* c);

    std::string name_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroyed_ = false;
    inline static uint64_t treeVersion_ = 0;
};

}  // namespace qe
