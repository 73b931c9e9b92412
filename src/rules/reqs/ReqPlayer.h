#pragma once
// Kinds about the player and the state of the game: nation, development and research, features and
// options, quests, upgrades, explored fields, day time and season, unit limits, the platform, the
// game scene, the selection and open windows.
#include "rules/reqs/BaseReq.h"

namespace reqs {

#define QM_PLAYER_KIND(Cls, final)                                                                                     \
    class Cls : public BaseReqOnlyPlayer {                                                                             \
      public:                                                                                                          \
        using BaseReqOnlyPlayer::Check;                                                                                \
        using BaseReqOnlyPlayer::Desc;                                                                                 \
        using BaseReqOnlyPlayer::Final;                                                                                \
        bool Check(Players::Player* player, const std::string& sett) override;                                         \
        bool Final(Players::Player*, const std::string&) override { return final; }                                    \
        std::string Desc(Players::Player* player, const std::string& sett) override;                                   \
    };

// One of the nation elements ("a;b") is developed.
QM_PLAYER_KIND(ReqElement, true)
// One of the researches ("a;b") is finished.
QM_PLAYER_KIND(ReqResearch, true)
QM_PLAYER_KIND(ReqNation, true)
// "feature:value" of the player.
QM_PLAYER_KIND(ReqFeaturePlayer, true)
// "option:value": the game option's value, lower-cased.
QM_PLAYER_KIND(ReqGameOption, true)
// "option:value": the system option's value, lower-cased.
QM_PLAYER_KIND(ReqOption, true)
QM_PLAYER_KIND(ReqQuestFinish, true)
// Nothing blocks the building or unit type for good.
QM_PLAYER_KIND(ReqUpgradeCan, true)
// The player has uncovered the field "level;x;y".
QM_PLAYER_KIND(ReqFogField, false)
// "day;dusk" (any of them) or "not-night".
QM_PLAYER_KIND(ReqDayTime, false)
// "winter" or "not-winter".
QM_PLAYER_KIND(ReqSeason, false)
// "type,max": the player has at most max units of the type.
QM_PLAYER_KIND(ReqUnitMaxPlayer, false)
QM_PLAYER_KIND(ReqGame, true)
// "true" (anything), "unit" or "building" is selected.
QM_PLAYER_KIND(ReqGameActiveElement, true)
// "true": a window is open; "false": none is.
QM_PLAYER_KIND(ReqWindowOpen, true)

#undef QM_PLAYER_KIND

// The platform the game runs on, "!" for any other.
class ReqPlatform : public BaseReqNeg {
  public:
    bool CheckIntern(const BaseReqArgument& arg) override;
    bool FinalIntern(const BaseReqArgument&) override { return true; }
    std::string DescIntern(const BaseReqArgument& arg) override { return "Need the platform " + arg.sett; }
    // The platform's name as the engine gives it; a name it does not know raises.
    static std::string Parse(const std::string& sett);
};

}  // namespace reqs
