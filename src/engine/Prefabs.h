#pragma once
// Prepared objects: named builders that make a subtree as the last child of a parent, the way a
// window template or a unit marker is copied into the scene.
#include <functional>
#include <string>

#include "engine/SceneObject.h"

namespace qe {

class Prefabs {
  public:
    using Builder = std::function<void(SceneObject& made)>;
    // Replaces a builder of the same name.
    static void Register(const std::string& name, Builder build);
    static bool Has(const std::string& name);
    static void Clear();
    // A new last child of parent named after the prefab, built by its builder; nullptr (and a
    // logged error) for an unknown name or a builder that throws (the half-built object is destroyed).
    static SceneObject* Instantiate(const std::string& name, SceneObject& parent);
    // Same, returning the component T of the new object (nullptr when it has none).
    template <class T> static T* Instantiate(const std::string& name, SceneObject& parent) {
        SceneObject* made = Instantiate(name, parent);
        return made ? made->GetComponent<T>() : nullptr;
    }
};

}  // namespace qe
