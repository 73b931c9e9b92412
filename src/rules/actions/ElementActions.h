#pragma once
// Actions on the acting building or unit itself: founding a town from it, putting it to sleep and
// giving it modifier values of its own.
#include <string>

#include "rules/actions/BasePerformAction.h"

namespace Classes::Actions {

class ActionFoundTown : public BasePerformAction {
  public:
    ActionFoundTown() : BasePerformAction("foundTown") {}
    using BasePerformAction::Perform;
    // Opens the window "Found a new town"; the cost is paid already.
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    ActionHolder Create(const std::string& setting) override;

    // Founds the town for the player on the field, then removes the element when kill is set. The
    // town comes first, so a failure loses nothing. Returns the town id.
    static int FoundTown(Players::Player& player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                         const std::string& townName, const std::string& coat, bool kill);
    // The coats offered: those of category "town", else every coat.
    static std::vector<std::string> Coats();
};

class ActionSleep : public BasePerformAction {
  public:
    ActionSleep() : BasePerformAction("sleep") {}
    using BasePerformAction::Perform;
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    // The repeated rests take nothing: the button paid.
    int PerformCost(const ActionHolder& holder, ActionEvent evt) const override {
        return evt == ActionEvent::Direct ? holder.cost : 0;
    }
};

class ActionModi : public BasePerformAction {
  public:
    ActionModi() : BasePerformAction("modi") {}
    using BasePerformAction::Perform;
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    void Remove(const ActionArgument& arg) override;
    bool CanRemove() const override { return true; }
    void BuildPanel(ActionDisplaySettings& sett) override;
    ActionHolder Create(const std::string& setting) override;
};

}  // namespace Classes::Actions
