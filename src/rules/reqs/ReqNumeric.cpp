/*
 * Supplies the numbers behind requirements that ask for an amount: the current value, the maximum
 * a share is measured against, and a display name. The comparison with the setting is not made
 * here. Kinds tied to an acting element or a field read them directly, while the town-related ones
 * can fall back from the map form to a count for the whole player. Several counts are 0 while no
 * game is running, whereas a missing player, element or field is otherwise demanded through the
 * Need helpers. Kinds without a sensible maximum throw when asked for one.
 */
#include "rules/reqs/ReqNumeric.h"

#include <set>

#include "library/Errors.h"
#include "library/SplitHelper.h"
#include "library/T.h"
#include "library/terrain/DataTerrain.h"
#include "map/GameMapData.h"
#include "rules/reqs/ReqSupport.h"
#include "world/BuildingMgmt.h"
#include "world/Lib.h"
#include "world/LoadSave.h"
#include "world/MapElementInfo.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace reqs {

using namespace support;

// Kinds that depend on a map element end up here when asked with a player alone. They throw rather
// than return 0, which could pass for a real value.
int BaseReqMinMaxMap::ValueMax(Players::Player*, const std::optional<std::string>&, const std::string& sett) {
    throw Tools::NotImplementedError("Req " + id + " " + sett + " has no value without a map element");
}
int BaseReqMinMaxMap::ValueAct(Players::Player*, const std::optional<std::string>&, const std::string& sett) {
    throw Tools::NotImplementedError("Req " + id + " " + sett + " has no value without a map element");
}

// ap and hp

int ReqAp::ValueMax(Players::Player*, MapElements::MapElementInfo* onMap, const std::optional<std::string>&,
                    const std::string&, const Tools::KVector*) {
    // Maximum and current value come from the same acting element, so a share of AP is relative to
    // that element's own limit; the field is ignored.
    return NeedActing(onMap, id).data->apMax;
}
int ReqAp::ValueAct(Players::Player*, MapElements::MapElementInfo* onMap, const std::optional<std::string>&,
                    const std::string&, const Tools::KVector*) {
    return NeedActing(onMap, id).data->ap;
}
std::string ReqAp::Name(const std::optional<std::string>&, const std::string&) { return "AP"; }

int ReqHp::ValueMax(Players::Player*, MapElements::MapElementInfo* onMap, const std::optional<std::string>&,
                    const std::string&, const Tools::KVector*) {
    // Follows the pattern of ReqAp, with the element's own hpMax as the full amount.
    return NeedActing(onMap, id).data->hpMax;
}
int ReqHp::ValueAct(Players::Player*, MapElements::MapElementInfo* onMap, const std::optional<std::string>&,
                    const std::string&, const Tools::KVector*) {
    return NeedActing(onMap, id).data->hp;
}
std::string ReqHp::Name(const std::optional<std::string>&, const std::string&) { return "HP"; }

// stat

int ReqStat::ValueMax(Players::Player*, MapElements::MapElementInfo*, const std::optional<std::string>&,
                      const std::string&, const Tools::KVector*) {
    // A fixed scale, not a limit read from the element: an attack of 5 stands at half of it, and a
    // value above 10 is not cut off.
    return 10;
}
int ReqStat::ValueAct(Players::Player*, MapElements::MapElementInfo* onMap, const std::optional<std::string>& element,
                      const std::string& sett, const Tools::KVector*) {
    // An empty optional equals neither word, so a setting without a stat name reaches the throw
    // below, as does an unknown one.
    if (element == "atk") return NeedActing(onMap, id).data->atk;
    if (element == "def") return NeedActing(onMap, id).data->def;
    throw Tools::MissingMemberError("Argument " + sett + " is missing");
}
std::string ReqStat::Name(const std::optional<std::string>& element, const std::string&) {
    return Game::S::T(element.value_or(""));
}

// spellCount

int ReqSpellCount::ValueMax(Players::Player*, MapElements::MapElementInfo*, const std::optional<std::string>&,
                            const std::string&, const Tools::KVector*) {
    // The whole spell library is the maximum, so a full share means knowing every spell there is.
    return static_cast<int>(Game::Lib::Spells().Data.size());
}
int ReqSpellCount::ValueAct(Players::Player*, MapElements::MapElementInfo* onMap, const std::optional<std::string>&,
                            const std::string&, const Tools::KVector*) {
    // A spell learnt twice stands twice in the book but is one known spell.
    auto& known = NeedActing(onMap, id).data->spells.known;
    // The set drops repeats: a book of "fire", "fire", "ice" counts as 2. Counting them as 3 could
    // push the value above the maximum, which counts each library spell once.
    return static_cast<int>(std::set<std::string>(known.begin(), known.end()).size());
}
std::string ReqSpellCount::Name(const std::optional<std::string>&, const std::string&) {
    return Game::S::T("spellKnown");
}

// terrainRes

int ReqTerrainRes::ValueMax(Players::Player*, MapElements::MapElementInfo*, const std::optional<std::string>& element,
                            const std::string& sett, const Tools::KVector* pos) {
    // The maximum is what the terrain type offers for the resource, while ValueAct reads what the
    // map holds for this one field.
    return TerrainAt(NeedField(pos, id), id).ResChance(NeedId(element, id, sett));
}
int ReqTerrainRes::ValueAct(Players::Player*, MapElements::MapElementInfo*, const std::optional<std::string>& element,
                            const std::string& sett, const Tools::KVector* pos) {
    const auto& field = NeedField(pos, id);
    TerrainAt(field, id);  // the field must be on the map
    return Game::S::Map().ResGen(field, NeedId(element, id, sett));
}
std::string ReqTerrainRes::Name(const std::optional<std::string>& element, const std::string&) {
    return element.value_or("");
}

// building

int ReqBuilding::ValueMax(Players::Player*, MapElements::MapElementInfo*, const std::optional<std::string>&,
                          const std::string& sett, const Tools::KVector*) {
    // Buildings can be required by number only; a setting that needs a maximum ends in this error.
    throw Tools::NotImplementedError("Req building " + sett + ": a share of all buildings is not supported");
}
int ReqBuilding::ValueMax(Players::Player*, const std::optional<std::string>&, const std::string& sett) {
    throw Tools::NotImplementedError("Req building " + sett + ": a share of all buildings is not supported");
}
ReqBuilding::Target ReqBuilding::Parse(const std::string& sett) {
    // The first character is cut off and the number after it is ignored here: ">2:hut:true" leaves
    // "2", "hut" and "true", giving {hut, finished}. The test for empty is needed because
    // substr(1) throws on an empty string.
    auto parts = Tools::SplitHelper::SplitAll(sett.empty() ? std::string() : sett.substr(1), ':');
    if (parts.size() < 2 || parts.size() > 3 || parts[1].empty())
        throw Tools::FormatError("The requirement building " + sett + " names no id after ':'");
    // Only the exact word "true" asks for finished buildings; a missing third part or any other
    // word leaves the flag false.
    return {parts[1], parts.size() == 3 && parts[2] == "true"};
}
int ReqBuilding::ValueAct(Players::Player* player, MapElements::MapElementInfo* onMap,
                          const std::optional<std::string>& element, const std::string& sett,
                          const Tools::KVector* pos) {
    if (!Game::S::IsRunning()) return 0;
    const Towns::Town* town = nullptr;
    if (onMap) {
        town = onMap->Town();
        // An element that belongs to no town falls back to counting all the player's buildings,
        // whereas a bare field without a town nearby gives 0 below.
        if (!town) return ValueAct(player, element, sett);
    } else if (pos) {
        town = Game::S::Towns().NearestTown(NeedPlayer(player, id), *pos, false);
        if (!town) return 0;
    } else {
        return ValueAct(player, element, sett);
    }
    auto t = Parse(sett);
    // From here on only the one town counts. If it has two huts and the player owns five in total,
    // the result is 2.
    return static_cast<int>(Game::S::Building().GetByTownType(town->id, t.type, t.finished).size());
}
int ReqBuilding::ValueAct(Players::Player* player, const std::optional<std::string>&, const std::string& sett) {
    if (!Game::S::IsRunning()) return 0;
    auto t = Parse(sett);
    // Counts the player's buildings across all towns, with the same type and finished filter as
    // the town form.
    return static_cast<int>(Game::S::Building().GetByPlayerType(NeedPlayer(player, id).id, t.type, t.finished).size());
}
std::string ReqBuilding::Name(const std::optional<std::string>&, const std::string& sett) {
    auto t = Parse(sett);
    auto name = Game::Lib::Buildings()[t.type].Name();
    // The finished wording wraps the building's name, so the text shows which of the two counts is
    // meant.
    return t.finished ? Libraries::T("reqBuildingFinished", name) : name;
}

// unit

int ReqUnit::ValueMax(Players::Player*, MapElements::MapElementInfo*, const std::optional<std::string>&,
                      const std::string& sett, const Tools::KVector*) {
    throw Tools::NotImplementedError("Req unit " + sett + ": a share of all units is not supported");
}
int ReqUnit::ValueMax(Players::Player*, const std::optional<std::string>&, const std::string& sett) {
    throw Tools::NotImplementedError("Req unit " + sett + ": a share of all units is not supported");
}
int ReqUnit::ValueAct(Players::Player* player, const std::optional<std::string>& element, const std::string& sett) {
    // Comes before NeedPlayer, so outside a game a missing player gives 0 instead of an error.
    if (!Game::S::IsRunning()) return 0;
    return static_cast<int>(
        Game::S::Unit().GetByPlayerType(NeedPlayer(player, id).id, NeedId(element, id, sett)).size());
}
std::string ReqUnit::Name(const std::optional<std::string>& element, const std::string& sett) {
    return Game::Lib::Units()[NeedId(element, id, sett)].Name();
}

// townLevel

int ReqTownLevel::ValueAct(Players::Player* player, MapElements::MapElementInfo* onMap,
                           const std::optional<std::string>& element, const std::string& sett,
                           const Tools::KVector* pos) {
    if (!Game::S::IsRunning()) return 0;
    MapElements::MapElementInfo* holder = onMap;
    // The order of precedence is the acting element, then the unit on the field, then the building
    // there. A unit therefore hides a building on the same field.
    if (!holder && pos) holder = Game::S::Unit(*pos);
    if (!holder && pos) holder = Game::S::Building(*pos);
    const Towns::Town* town = nullptr;
    // Once an element is found, its town decides: a unit without one gives level 0 even if a town
    // is close by. The nearest town is searched only for a field with nothing on it.
    if (holder)
        town = holder->Town();
    else if (pos)
        town = Game::S::Towns().NearestTown(NeedPlayer(player, id), *pos, false);
    else
        return ValueAct(player, element, sett);
    return town ? town->level : 0;
}
int ReqTownLevel::ValueAct(Players::Player* player, const std::optional<std::string>&, const std::string&) {
    if (!Game::S::IsRunning()) return 0;
    auto towns = Game::S::Towns().GetByPlayer(NeedPlayer(player, id).id);
    // Reads only the first town in the returned list: with levels 2 and 4 in that order the result
    // is 2. The test for empty is needed because front() on an empty vector is undefined.
    return towns.empty() ? 0 : towns.front()->level;
}

// elementCount

int ReqElementCount::ValueMax(Players::Player* player, const std::optional<std::string>&, const std::string&) {
    // The limit belongs to the player's nation, so the same number of elements can be a different
    // share for another nation.
    return NeedPlayer(player, id).Nation().maxElement;
}
int ReqElementCount::ValueAct(Players::Player* player, const std::optional<std::string>&, const std::string&) {
    return static_cast<int>(NeedPlayer(player, id).elements.elements.size());
}
std::string ReqElementCount::Name(const std::optional<std::string>&, const std::string&) { return "element"; }

// mapLevel

int ReqMapLevelCount::ValueMax(Players::Player* player, const std::optional<std::string>& element,
                               const std::string& sett) {
    // Maximum and current value are the same number, so a map with 3 levels always counts as 3 of
    // 3.
    return ValueAct(player, element, sett);
}
int ReqMapLevelCount::ValueAct(Players::Player*, const std::optional<std::string>&, const std::string&) {
    return Game::S::IsRunning() ? static_cast<int>(Game::S::Map().levels.size()) : 0;
}
std::string ReqMapLevelCount::Name(const std::optional<std::string>&, const std::string&) { return "map level"; }

// questCount

int ReqQuestCount::ValueMax(Players::Player*, const std::optional<std::string>&, const std::string&) { return 10; }
int ReqQuestCount::ValueAct(Players::Player* player, const std::optional<std::string>&, const std::string&) {
    // Counts every entry in the player's quest list without looking at its state. There is no test
    // for a running game, so a player is always required.
    return static_cast<int>(NeedPlayer(player, id).quests.quests.size());
}
std::string ReqQuestCount::Name(const std::optional<std::string>&, const std::string&) { return "quest"; }

// saveFileCount

int ReqSaveFileCount::ValueMax(Players::Player*, const std::optional<std::string>&, const std::string&) { return 10; }
int ReqSaveFileCount::ValueAct(Players::Player*, const std::optional<std::string>&, const std::string&) {
    // Needs neither a player nor a running game, and asks for the list of saves anew on each call.
    return static_cast<int>(LoadSave::LoadSaveMgmt::GetAllSaves().size());
}
std::string ReqSaveFileCount::Name(const std::optional<std::string>&, const std::string&) { return "save file"; }

}  // namespace reqs
