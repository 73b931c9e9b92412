#pragma once
// The registry of code classes by the keys the data names: scenario scripts, option hooks, element
// runs, overlays, game buttons, map generators, player types, name generators and actions. Rebuilt at
// every scene start; look classes up by key, or keep one with the generation it came from, never
// across a rebuild.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Seam.h"
#include "library/IRun.h"
#include "library/LClassTypes.h"
#include "library/OrderedMap.h"

namespace Libraries {

template <class T> using Registry = Tools::OrderedMap<std::string, std::shared_ptr<T>>;

class LClass {
  public:
    // The registry in use, or null before the first Init.
    static std::unique_ptr<LClass> s;
    // Counts the registries built: what a holder keeps of one is valid while its generation is in use.
    const uint64_t generation = NextGeneration();

    Registry<IRun> scenarioRuns;
    Registry<IRun> optionRuns;
    Registry<Classes::ElementRuns::BaseElementRun> elementRuns;
    Registry<Classes::Overlays::BaseOverlay> overlaysRuns;
    Registry<Classes::GameButtons::BaseGameButtonRun> _gameButtonRuns;
    Registry<Classes::MapGenerator::BaseMapGenerator> mapGenerators;
    Registry<Classes::PlayerTypes::BasePlayerType> playerTypes;
    Registry<Names::BaseNameGenerator> _nameGenerators;
    Registry<Classes::Actions::BasePerformAction> _actions;

    // A new registry of new objects becomes s; raises an error when no tables are set.
    static void Init();
    // Fills the nine registries in order. Installed by the composition root (src/app), the one place
    // that knows the classes of every layer.
    static qe::Seam<void(LClass&)>& FillTables();

    // Stores under run->ID(), replacing an entry of the same key.
    void Add(Registry<IRun>& holder, std::shared_ptr<IRun> run);
    // Stores under key, replacing an entry of the same key.
    template <class T> static void Put(Registry<T>& registry, const std::string& key, std::shared_ptr<T> object) {
        registry.Set(key, std::move(object));
    }

    // A missing key raises "nameGenerators <id> is missing.".
    std::string NameGenerator(const std::string& id, const std::string& include = "") const;
    // A missing key raises "BaseGameButtonRun <id> is missing.".
    Classes::GameButtons::BaseGameButtonRun& Button(const std::string& id) const;
    // A missing key raises "Action <key> is missing".
    Classes::Actions::BasePerformAction& GetNewAction(const std::string& key) const;

    // Keys that must exist raise "<registry> <key> is missing".
    IRun& ScenarioRun(const std::string& key) const;
    Classes::Overlays::BaseOverlay& Overlay(const std::string& key) const;
    Classes::MapGenerator::BaseMapGenerator& MapGenerator(const std::string& key) const;
    Classes::PlayerTypes::BasePlayerType& PlayerType(const std::string& key) const;
    // Optional hooks: null when the key has none.
    IRun* OptionRun(const std::string& key) const;
    Classes::ElementRuns::BaseElementRun* ElementRun(const std::string& key) const;

  private:
    static uint64_t NextGeneration() {
        static uint64_t last = 0;
        return ++last;
    }
};

}  // namespace Libraries
