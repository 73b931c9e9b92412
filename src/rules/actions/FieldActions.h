#pragma once
// The four actions that pick a target field with two clicks: walking to a field over several turns,
// moving at once within the action points, acting on a neighbouring field and choosing a spell's target.
#include <string>

#include "rules/actions/BaseActiveAction.h"

namespace Units {
class UnitInfo;
}

namespace Classes::Actions {

class ActionMoveTo : public BaseActiveAction {
  public:
    ActionMoveTo() : BaseActiveAction("moveTo") {}
    using BaseActiveAction::Perform;
    // Direct starts the selection; every other event walks towards the goal in "pos".
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    // The walk pays per field, so its repeated performances take nothing more.
    int PerformCost(const ActionHolder& holder, ActionEvent evt) const override {
        return evt == ActionEvent::Direct ? holder.cost : 0;
    }
    void PreRun() override {}
    std::string PanelMessage() override { return "Select the field, where you want to move."; }
    // Any field without a unit on it: the path is shown on the first click.
    bool TakesFirstClick(const Tools::KVector& pos) const override;
    void ClickFirst() override;
    void ClickFirstCancel() override { Cancel(); }
    void ClickSecond() override;

    // The selection tiles of a path: the turn counter of each point, by the running cost.
    static std::vector<int> TurnTiles(const std::vector<int>& prices, int ap, int apMax);
    static void MoveToPos(Players::Player* player, Units::UnitInfo& unit, ActionHolder& holder);
};

class ActionMoveArea : public BaseActiveAction {
  public:
    ActionMoveArea() : BaseActiveAction("moveArea") {}
    void PreRun() override;
    std::string PanelMessage() override { return "Select the field, where you want to move."; }
    void ClickFirst() override;
    void ClickFirstCancel() override { Cancel(); }
    void ClickSecond() override;
};

class ActionInteract : public BaseActiveAction {
  public:
    ActionInteract() : BaseActiveAction("interact") {}
    void PreRun() override;
    std::string PanelMessage() override { return "Select the field, where you want to interact."; }
    void ClickFirst() override;
    void ClickFirstCancel() override { Cancel(); }
    void ClickSecond() override;
};

class ActionMagicSelect : public BaseActiveAction {
  public:
    ActionMagicSelect() : BaseActiveAction("magicSelect") {}
    using BaseActiveAction::Perform;
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    void PreRun() override;
    std::string PanelMessage() override;
    void ClickFirst() override;
    void ClickFirstCancel() override { Cancel(); }
    void ClickSecond() override;

  private:
    std::string spell_;  // the spell chosen, from the holder's "waiting"
};

}  // namespace Classes::Actions
