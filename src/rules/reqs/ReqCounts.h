/*
 * Declares the numeric kinds as small sets of values: a current amount, a fixed maximum and a
 * display name. Parsing and comparing stay in the base class, which asks for the maximum only when
 * the setting has a percent mark. The resource kind implements the map forms itself because the
 * acting element can change its answer, while the others inherit forms that forward to the player
 * ones.
 */
#pragma once
// The counting kinds that quests decide games with: a resource summed over the player's towns, the
// player's units and towns, and the round counter.
#include "rules/reqs/BaseReq.h"

namespace reqs {

// "res": map form the acting element's town (the player's total without one), player form the total.
class ReqRes : public BaseReqMinMax {
  public:
    using BaseReqMinMax::ValueAct;
    using BaseReqMinMax::ValueMax;
    // The maximum is a constant and not a storage limit, so "50%" of a resource means 50 pieces.
    int ValueMax(Players::Player*, MapElements::MapElementInfo*, const std::optional<std::string>&, const std::string&,
                 const Tools::KVector*) override {
        return 100;
    }
    int ValueMax(Players::Player*, const std::optional<std::string>&, const std::string&) override { return 100; }
    int ValueAct(Players::Player* player, MapElements::MapElementInfo* onMap, const std::optional<std::string>& element,
                 const std::string& sett, const Tools::KVector* pos) override;
    int ValueAct(Players::Player* player, const std::optional<std::string>& element, const std::string& sett) override;
    std::string Name(const std::optional<std::string>& element, const std::string& sett) override;
};

// The round belongs to the game, so player and element are ignored and a null player does no harm.
class ReqRoundCount : public BaseReqMinMaxPlayer {
  public:
    using BaseReqMinMaxPlayer::ValueAct;
    using BaseReqMinMaxPlayer::ValueMax;
    int ValueMax(Players::Player*, const std::optional<std::string>&, const std::string&) override { return 100; }
    int ValueAct(Players::Player* player, const std::optional<std::string>& element, const std::string& sett) override;
    std::string Name(const std::optional<std::string>&, const std::string&) override { return "round"; }
};

// Counts the player's units of whatever type; an element in the setting has no effect on the
// value.
class ReqUnitCount : public BaseReqMinMaxPlayer {
  public:
    using BaseReqMinMaxPlayer::ValueAct;
    using BaseReqMinMaxPlayer::ValueMax;
    int ValueMax(Players::Player*, const std::optional<std::string>&, const std::string&) override { return 100; }
    int ValueAct(Players::Player* player, const std::optional<std::string>& element, const std::string& sett) override;
    std::string Name(const std::optional<std::string>&, const std::string&) override { return "unit"; }
};

class ReqTownCount : public BaseReqMinMaxPlayer {
  public:
    using BaseReqMinMaxPlayer::ValueAct;
    using BaseReqMinMaxPlayer::ValueMax;
    // Percentages run against 10 here, not 100: ">50%" is met from 5 towns on, as 5 / 10 * 100 is
    // 50.
    int ValueMax(Players::Player*, const std::optional<std::string>&, const std::string&) override { return 10; }
    int ValueAct(Players::Player* player, const std::optional<std::string>& element, const std::string& sett) override;
    std::string Name(const std::optional<std::string>&, const std::string&) override { return "town"; }
};

}  // namespace reqs
