#pragma once
// Unit actions that keep going by themselves once started: each turn the unit keeps or picks a goal
// around the field where it started, walks towards it as far as its points reach and does the work on
// arrival. "explore" walks into the unseen, "examine" from deposit to deposit.
#include <string>

#include "rules/actions/BasePerformAction.h"

namespace Units {
class UnitInfo;
}

namespace Classes::Actions {

class BaseRepeatAction : public BasePerformAction {
  public:
    using BasePerformAction::BasePerformAction;
    using BasePerformAction::Perform;

    ActionHolder Create(const std::string& setting) override { return BasePerformAction::Create(setting); }
    // The work on reaching a goal.
    virtual void PerformRepeat(Players::Player* player, Units::UnitInfo& unit, const Tools::KVector& pos,
                               ActionHolder& holder) = 0;
    // Accepts the field as the next goal and stores it in "pos"; the base wants a path to it.
    virtual bool AddGoal(Units::UnitInfo& unit, ActionHolder& holder, const Tools::KVector& pos);

    // Makes the holder the element's repeated action, which runs once at once.
    void SetRepeat(MapElements::MapElementInfo* info, const Tools::KVector& pos, ActionHolder& holder);
    // One turn of the repetition.
    void Repeat(Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                ActionHolder& holder);
    // Keeps the stored goal or looks for one near pos, then on the whole level; none ends the repetition.
    bool FindPos(Players::Player* player, Units::UnitInfo& unit, const Tools::KVector& pos, ActionHolder& holder);
    void MoveToPos(Players::Player* player, Units::UnitInfo& unit, ActionHolder& holder);
};

class ActionExplore : public BaseRepeatAction {
  public:
    ActionExplore() : BaseRepeatAction("explore") {}
    using BaseRepeatAction::Perform;
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    void PerformRepeat(Players::Player*, Units::UnitInfo&, const Tools::KVector&, ActionHolder&) override {}
    // Only fields the owner has not seen.
    bool AddGoal(Units::UnitInfo& unit, ActionHolder& holder, const Tools::KVector& pos) override;
};

class ActionExamine : public BaseRepeatAction {
  public:
    ActionExamine() : BaseRepeatAction("examine") {}
    using BaseRepeatAction::Perform;
    // NextRound walks on; any other event examines the field and offers to go on by itself.
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    // Marks the field's deposits as examined for the player.
    void PerformRepeat(Players::Player* player, Units::UnitInfo& unit, const Tools::KVector& pos,
                       ActionHolder& holder) override;
    // Only deposit fields the owner has not examined yet.
    bool AddGoal(Units::UnitInfo& unit, ActionHolder& holder, const Tools::KVector& pos) override;
};

}  // namespace Classes::Actions
