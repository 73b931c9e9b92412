#include "library/LClass.h"

#include "library/BaseNameGenerator.h"
#include "library/Errors.h"

namespace Libraries {

std::unique_ptr<LClass> LClass::s;
void (*LClass::fillTables)(LClass&) = nullptr;

void LClass::Init() {
    if (!fillTables) throw Tools::MissingMemberError("No class tables are set (qm::Compose)");
    s = std::make_unique<LClass>();
    fillTables(*s);
}

void LClass::Add(Registry<IRun>& holder, std::shared_ptr<IRun> run) {
    std::string key = run->ID();
    holder.Set(key, std::move(run));
}

namespace {
template <class T>
T& Need(const Registry<T>& registry, const std::string& key, const std::string& message) {
    if (auto* found = registry.Find(key)) return **found;
    throw Tools::MissingMemberError(message);
}
template <class T>
T* Maybe(const Registry<T>& registry, const std::string& key) {
    auto* found = registry.Find(key);
    return found ? found->get() : nullptr;
}
}  // namespace

std::string LClass::NameGenerator(const std::string& id, const std::string& include) const {
    return Need(_nameGenerators, id, "nameGenerators " + id + " is missing.").Gen(include);
}

Classes::GameButtons::BaseGameButtonRun& LClass::Button(const std::string& id) const {
    return Need(_gameButtonRuns, id, "BaseGameButtonRun " + id + " is missing.");
}

Classes::Actions::BasePerformAction& LClass::GetNewAction(const std::string& key) const {
    return Need(_actions, key, "Action " + key + " is missing");
}

IRun& LClass::ScenarioRun(const std::string& key) const {
    return Need(scenarioRuns, key, "scenarioRuns " + key + " is missing");
}

Classes::Overlays::BaseOverlay& LClass::Overlay(const std::string& key) const {
    return Need(overlaysRuns, key, "overlaysRuns " + key + " is missing");
}

Classes::MapGenerator::BaseMapGenerator& LClass::MapGenerator(const std::string& key) const {
    return Need(mapGenerators, key, "mapGenerators " + key + " is missing");
}

Classes::PlayerTypes::BasePlayerType& LClass::PlayerType(const std::string& key) const {
    return Need(playerTypes, key, "playerTypes " + key + " is missing");
}

IRun* LClass::OptionRun(const std::string& key) const { return Maybe(optionRuns, key); }

Classes::ElementRuns::BaseElementRun* LClass::ElementRun(const std::string& key) const {
    return Maybe(elementRuns, key);
}

}  // namespace Libraries
