#pragma once
// The action framework behind holders: the registry's action class of a holder, its definition,
// performing one holder and walking lists. Installed as the standard runner by qm::Compose.
#include <optional>
#include <string>

#include "library/ActionHolder.h"

namespace Classes::Actions {
class BasePerformAction;
class FDataAction;
struct ActionDisplaySettings;
}  // namespace Classes::Actions

namespace Actions {

// The registry's class for the holder's id; a missing key raises "Action <key> is missing".
Classes::Actions::BasePerformAction& PerformAction(const ActionHolder& holder);
// The definition in the library "action"; a missing one is the library's lookup error.
Classes::Actions::FDataAction& DataAction(const ActionHolder& holder);

// What one performance answers: whether the holder is used up, and a message for the player.
struct ActionResult {
    bool remove = false;
    std::optional<std::string> message;
};

// One holder, leaving the list to the caller. Map form: AP test, log, requirements (final off), the
// count rule, then the action.
ActionResult PerformOne(ActionHolder& h, ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info,
                        const Tools::KVector& pos);
// Player form: no AP, no cost, no animation.
ActionResult PerformOne(ActionHolder& h, ActionEvent evt, Players::Player* player);

// A header with the translation of title for the count, then each holder compact.
void BuildPanelT(ActionHolders& list, Classes::Actions::ActionDisplaySettings& sett, const std::string& title);

// Without a class registry (library tools and tests that read data alone) holders are made the
// standard way and performing them does nothing.
class ActionFramework : public IActionFramework {
  public:
    ActionHolder Create(const std::string& key, const std::string& setting) override;
    bool Is(const ActionHolder& holder, ActionEvent evt) override;
    std::string Perform(ActionHolders& list, ActionHolder& holder, ActionEvent evt, Players::Player* player,
                        MapElements::MapElementInfo* info, const Tools::KVector* pos) override;
    std::string Perform(ActionHolders& list, ActionHolder& holder, ActionEvent evt, Players::Player* player) override;
    std::string Name(const std::string& key) override;
    int DefinitionCost(const std::string& key) override;

    std::optional<std::string> Performs(ActionHolders& list, ActionEvent evt, Players::Player* player,
                                        MapElements::MapElementInfo* info, const Tools::KVector* pos) override;
    std::optional<std::string> Performs(ActionHolders& list, ActionEvent evt, Players::Player* player) override;
    void Removes(ActionHolders& list, ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info,
                 const Tools::KVector* pos) override;
};

}  // namespace Actions
