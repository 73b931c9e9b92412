/*
 * Keeps builders in one table by name and runs them on a fresh child of the given parent, so a
 * builder fills an object that is already in the scene.
 */
#include "engine/Prefabs.h"

#include <map>

#include "engine/Guard.h"
#include "engine/Log.h"

namespace qe {

namespace {
// A local static is made at its first use, so registering works even while other statics are being
// set up.
std::map<std::string, Prefabs::Builder>& Table() {
    static std::map<std::string, Prefabs::Builder> table;
    return table;
}
}  // namespace

void Prefabs::Register(const std::string& name, Builder build) { Table()[name] = std::move(build); }
bool Prefabs::Has(const std::string& name) { return Table().count(name) > 0; }
void Prefabs::Clear() { Table().clear(); }

SceneObject* Prefabs::Instantiate(const std::string& name, SceneObject& parent) {
    auto it = Table().find(name);
    if (it == Table().end()) {
        Log::Error("Prefab " + name + " is not registered");
        return nullptr;
    }
    if (parent.Destroyed()) return nullptr;
    // Copy the builder: it may register prefabs itself.
    Builder build = it->second;
    SceneObject& made = parent.AddChild(name);
    if (!Guarded(("Prefab " + name).c_str(), [&] { build(made); })) {
        made.Destroy();
        return nullptr;
    }
    return &made;
}

}  // namespace qe
