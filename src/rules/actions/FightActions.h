#pragma once
// Fights between a building or unit and the element on a target field: one damage roll scaled by the
// fight modifiers and by attack against defence, then hit points lost, a draw, or a fight back.
#include <string>

#include "rules/actions/BasePerformAction.h"

namespace Classes::Actions {

class ActionAttackUnit : public BasePerformAction {
  public:
    ActionAttackUnit() : BasePerformAction("attackUnit") {}
    using BasePerformAction::Perform;
    // Fights the unit on pos. A field without an enemy unit refuses and gives the points back.
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    // The fight preview.
    void BuildPanel(ActionDisplaySettings& sett) override;
    ActionHolder Create(const std::string& setting) override;

    // One fight of self against nonSelf.
    virtual void Perform(MapElements::MapElementInfo& self, MapElements::MapElementInfo& nonSelf);
    // The damage of one roll; below 0 the defender fights back, 0 is a draw.
    static int CalcDamage(MapElements::MapElementInfo& self, MapElements::MapElementInfo& nonSelf);
    // The attack and defence factor of one roll.
    static float AtkDefFactor(int atk, int def);
    // Name and owner, as fights tell them.
    static std::string Label(MapElements::MapElementInfo& e);

    // How often the roles may change in one fight before it ends as a draw: two elements that always
    // roll below zero against each other would otherwise fight back for ever.
    static constexpr int MaxFightBacks = 10;

  protected:
    // What this action fights on the field, or none.
    virtual MapElements::MapElementInfo* Target(const Tools::KVector& pos) const;
    virtual std::string NoTarget() const { return "There is no unit to attack here."; }

  private:
    void Fight(MapElements::MapElementInfo& self, MapElements::MapElementInfo& nonSelf, int depth);
};

// Fights the building on the field; a unit standing there is not the target.
class ActionAttackBuilding : public ActionAttackUnit {
  public:
    ActionAttackBuilding() { id = "attackBuilding"; }

  protected:
    MapElements::MapElementInfo* Target(const Tools::KVector& pos) const override;
    std::string NoTarget() const override { return "There is no building to attack here."; }
};

}  // namespace Classes::Actions
