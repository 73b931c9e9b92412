/*
 * Holds the one registry in use and answers lookups in it by key. Init swaps in a new registry and
 * has the installed FillTables seam fill it. The lookups then go through two helpers, Need for
 * keys that must exist and Maybe for optional hooks.
 */
#include "library/LClass.h"

#include "library/BaseNameGenerator.h"
#include "library/Errors.h"

namespace Libraries {

std::unique_ptr<LClass> LClass::s;
// The seam is built at the first call, so it is ready however early another file installs its
// function.
qe::Seam<void(LClass&)>& LClass::FillTables() {
    static qe::Seam<void(LClass&)> seam("Libraries::LClass::FillTables");
    return seam;
}

void LClass::Init() {
    // Refused before the registry in use is dropped.
    if (!FillTables().Installed()) throw qe::SeamMissing(FillTables().Name());
    // s already holds the new, still empty registry when the tables run. Objects of the old one
    // that nobody else shares are destroyed here, and references to them end with it.
    s = std::make_unique<LClass>();
    FillTables()(*s);
}

void LClass::Add(Registry<IRun>& holder, std::shared_ptr<IRun> run) {
    // The key is read first because run is moved away on the next line; run must not be null.
    std::string key = run->ID();
    holder.Set(key, std::move(run));
}

namespace {
// The message "<kind> <key><tail>" is only made when the key is missing: actions are asked per
// element and round.
template <class T>
T& Need(const Registry<T>& registry, const std::string& key, const char* kind, const char* tail = " is missing") {
    if (auto* found = registry.Find(key)) return **found;
    // Need(_actions, "fly", "Action") raises "Action fly is missing". The inner parentheses form a
    // string first, since two character pointers cannot be added.
    throw Tools::MissingMemberError(kind + (" " + key) + tail);
}
template <class T> T* Maybe(const Registry<T>& registry, const std::string& key) {
    auto* found = registry.Find(key);
    return found ? found->get() : nullptr;
}
}  // namespace

std::string LClass::NameGenerator(const std::string& id, const std::string& include) const {
    return Need(_nameGenerators, id, "nameGenerators", " is missing.").Gen(include);
}

Classes::GameButtons::BaseGameButtonRun& LClass::Button(const std::string& id) const {
    return Need(_gameButtonRuns, id, "BaseGameButtonRun", " is missing.");
}

Classes::Actions::BasePerformAction& LClass::GetNewAction(const std::string& key) const {
    return Need(_actions, key, "Action");
}

IRun& LClass::ScenarioRun(const std::string& key) const { return Need(scenarioRuns, key, "scenarioRuns"); }

Classes::Overlays::BaseOverlay& LClass::Overlay(const std::string& key) const {
    return Need(overlaysRuns, key, "overlaysRuns");
}

Classes::MapGenerator::BaseMapGenerator& LClass::MapGenerator(const std::string& key) const {
    return Need(mapGenerators, key, "mapGenerators");
}

Classes::PlayerTypes::BasePlayerType& LClass::PlayerType(const std::string& key) const {
    return Need(playerTypes, key, "playerTypes");
}

IRun* LClass::OptionRun(const std::string& key) const { return Maybe(optionRuns, key); }

Classes::ElementRuns::BaseElementRun* LClass::ElementRun(const std::string& key) const {
    return Maybe(elementRuns, key);
}

}  // namespace Libraries
