#pragma once
// Actions that change the acting building or unit, or its town: removing it, healing a unit with the
// healer's points, becoming another type, raising the town's level, and stats that items lend.
#include <string>

#include "rules/actions/BasePerformAction.h"

namespace Classes::Actions {

class ActionDestroy : public BasePerformAction {
  public:
    ActionDestroy() : BasePerformAction("destroy") {}
    using BasePerformAction::Perform;
    // By the holder's trigger: NextRound removes at once, anything else asks first.
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    // A setting n removes the element by itself at its n-th round update.
    ActionHolder Create(const std::string& setting) override;
};

class ActionHeal : public BasePerformAction {
  public:
    ActionHeal() : BasePerformAction("heal") {}
    using BasePerformAction::Perform;
    // One action point of the healer heals one hit point of the unit on the field.
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
};

class ActionUpgrade : public BasePerformAction {
  public:
    ActionUpgrade() : BasePerformAction("upgrade") {}
    using BasePerformAction::Perform;
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    // "upgrade" = the type ids, each also a requirement "upgrade".
    ActionHolder Create(const std::string& setting) override;
};

class ActionTownEvolve : public BasePerformAction {
  public:
    ActionTownEvolve() : BasePerformAction("townEvolve") {}
    using BasePerformAction::Perform;
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    ActionHolder Create(const std::string& setting) override;
};

class ActionStat : public BasePerformAction {
  public:
    ActionStat() : BasePerformAction("stat") {}
    using BasePerformAction::Perform;
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    // Takes back exactly what the performance gave, also where a stat stopped at 0.
    void Remove(const ActionArgument& arg) override;
    bool CanRemove() const override { return true; }
    void BuildPanel(ActionDisplaySettings& sett) override;
    ActionHolder Create(const std::string& setting) override;

    // The stat becomes max(0, stat + value); returns the change made. "Stat <key> is not supported."
    // for a key that is not a stat.
    static int Set(MapElements::MapElementInfo& info, const std::string& key, int value);
    static std::string Icon(const std::string& key);
};

}  // namespace Classes::Actions
