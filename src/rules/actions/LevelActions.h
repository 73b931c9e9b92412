#pragma once
// Changing the level: a unit goes to the same x and y on the level above or below; a building with
// the action is a staircase that first builds its other end and then carries the unit standing on it.
#include <string>

#include "rules/actions/BasePerformAction.h"

namespace Units {
class UnitInfo;
}

namespace Classes::Actions {

class ActionMoveLevel : public BasePerformAction {
  public:
    // Building type of the upper end that a staircase builds above itself.
    static constexpr const char* Stair = "stair";

    ActionMoveLevel() : BasePerformAction("moveLevel") {}
    using BasePerformAction::Perform;
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    // Needs a unit on the field; a non-empty setting is the picture of the upper end ("stair").
    ActionHolder Create(const std::string& setting) override;

    // Both false when the change is refused and nothing happened (the performer gets its points back).
    static bool MoveUnit(Units::UnitInfo& unit, const Tools::KVector& pos);
    static bool MoveBuilding(MapElements::MapElementInfo& building, const Tools::KVector& pos,
                             const ActionHolder& holder);
    static void Build(bool up, MapElements::MapElementInfo& building, const Tools::KVector& pos,
                      const ActionHolder& holder);
    // True when the unit went.
    static bool TryMoveUnit(Units::UnitInfo& unit, const Tools::KVector& target);
    // What a change of level takes.
    static constexpr int Price = 10;
};

}  // namespace Classes::Actions
