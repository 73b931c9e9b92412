#pragma once
// Actions that change a field or what a player knows of it: laying an improvement when a construction
// is done, changing or removing terrain, claiming a field for the frontier, clearing the fog around a
// field and opening a treasure chest.
#include <string>

#include "rules/actions/BasePerformAction.h"

namespace Towns {
class Town;
}

namespace Classes::Actions {

class ActionImprovement : public BasePerformAction {
  public:
    ActionImprovement() : BasePerformAction("improvement") {}
    using BasePerformAction::Perform;
    // "improvement" = "id:flag"; the flag "kill" removes the element afterwards.
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    ActionHolder Create(const std::string& setting) override;
};

class ActionTerraform : public BasePerformAction {
  public:
    ActionTerraform() : BasePerformAction("terraform") {}
    using BasePerformAction::Perform;
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    // "from:to;from:to" with "remove" as a target; the holder needs one of the froms on its field.
    ActionHolder Create(const std::string& setting) override;
    void BuildPanel(ActionDisplaySettings& sett) override;

    static std::string CreateTitle(const std::string& from, const std::string& to);
    // The options "0", "1", ... of the holder, up to the first missing index, as (from, to).
    static std::vector<std::pair<std::string, std::string>> Options(const ActionHolder& holder);
    // Sets the upper terrain layer of the field to the terrain to, or empties it for "remove".
    static void Apply(const Tools::KVector& pos, const std::string& to);
};

class ActionClaim : public BasePerformAction {
  public:
    ActionClaim() : BasePerformAction("claim") {}
    using BasePerformAction::Perform;
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
};

class ActionVision : public BasePerformAction {
  public:
    ActionVision() : BasePerformAction("vision") {}
    using BasePerformAction::Perform;
    // Clears the fog within twice the element's visibility range, through "view".
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
};

class ActionChestOpen : public BasePerformAction {
  public:
    ActionChestOpen() : BasePerformAction("chestopen") {}
    using BasePerformAction::Perform;
    // Opens the chest on pos: one reward drawn from those that can apply, wood for the opener's town,
    // then the chest goes.
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;

    static void GenResearch(Players::Player& p, const Tools::KVector& pos);
    static void GenRes(Towns::Town& t, Players::Player& p, const Tools::KVector& pos);
    static void GenItem(Towns::Town& t, Players::Player& p, const Tools::KVector& pos);
    static void GenFog(Players::Player& p, const Tools::KVector& pos);
};

}  // namespace Classes::Actions
