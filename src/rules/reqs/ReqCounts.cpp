/*
 * Reads the current values that the numeric base compares with a setting's amount. Resources come
 * from the acting element's town or the player's total, the other counts from the running game's
 * managers. Outside a running game the player forms return 0 instead of touching those managers.
 */
#include "rules/reqs/ReqCounts.h"

#include "library/Errors.h"
#include "rules/reqs/ReqSupport.h"
#include "world/GameRoundMgmt.h"
#include "world/Lib.h"
#include "world/MapElementInfo.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace reqs {

namespace {
using support::NeedPlayer;
std::string NeedElement(const std::optional<std::string>& e, const std::string& sett) {
    // A resource setting must carry its element, as in ">3:wood"; a bare ">3" raises a format
    // error here.
    if (!e) throw Tools::FormatError("The requirement res " + sett + " names no resource");
    return *e;
}
}  // namespace

int ReqRes::ValueAct(Players::Player* player, MapElements::MapElementInfo* onMap,
                     const std::optional<std::string>& element, const std::string& sett, const Tools::KVector* pos) {
    // A town's own stock takes precedence; an element without a town falls through to the player's
    // total.
    if (onMap)
        if (auto* town = onMap->Town()) return town->GetRes(NeedElement(element, sett));
    return ValueAct(player, element, sett);
}

int ReqRes::ValueAct(Players::Player* player, const std::optional<std::string>& element, const std::string& sett) {
    // Tested before player and element are needed, so without a game neither is looked at; a ">1"
    // is then unmet and a "<5" met.
    if (!Game::S::IsRunning()) return 0;
    return NeedPlayer(player, "res").GetResTotal(NeedElement(element, sett));
}

std::string ReqRes::Name(const std::optional<std::string>& element, const std::string& sett) {
    return Game::Lib::Res()[NeedElement(element, sett)].Name();
}

int ReqRoundCount::ValueAct(Players::Player*, const std::optional<std::string>&, const std::string&) {
    return Game::S::IsRunning() ? Game::S::Round().Round() : 0;
}

int ReqUnitCount::ValueAct(Players::Player* player, const std::optional<std::string>&, const std::string&) {
    if (!Game::S::IsRunning()) return 0;
    return static_cast<int>(Game::S::Unit().GetByPlayer(NeedPlayer(player, "unitCount").id).size());
}

int ReqTownCount::ValueAct(Players::Player* player, const std::optional<std::string>&, const std::string&) {
    if (!Game::S::IsRunning()) return 0;
    return static_cast<int>(Game::S::Towns().GetByPlayer(NeedPlayer(player, "townCount").id).size());
}

}  // namespace reqs
