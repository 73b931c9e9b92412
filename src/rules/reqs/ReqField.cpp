/*
 * Decides whether one map field meets a setting string and words the same condition for the
 * player. A check resolves the field, looks up the unit, building, terrain, town or frontier owner
 * there and compares it with the setting. The short descriptions are built from the setting alone,
 * while most map forms call the short one and append what really stands there. The frontier and
 * unit owner kinds take their input bundled in a BaseReqArgument, and the fight kinds are handed a
 * map element directly. Nothing is stored between calls, so each answer reflects the game state of
 * that moment.
 */
#include "rules/reqs/ReqField.h"

#include "engine/Log.h"
#include "library/BuildingUnitRecords.h"
#include "library/Errors.h"
#include "library/NationRecords.h"
#include "library/SplitHelper.h"
#include "library/TextHelper.h"
#include "library/terrain/DataTerrain.h"
#include "library/terrain/TerrainMgmt.h"
#include "map/CircleGenerator.h"
#include "rules/reqs/ReqSupport.h"
#include "world/BuildingMgmt.h"
#include "world/Lib.h"
#include "world/MapElementInfo.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace reqs {

using namespace support;

namespace {

// NeedGame comes before the lookup, so a description that should also work outside a game has to
// test IsRunning before it calls this or BuildingAt.
MapElements::MapElementInfo* UnitAt(const Tools::KVector& pos) {
    NeedGame("about a field");
    return Game::S::Unit(pos);
}
MapElements::MapElementInfo* BuildingAt(const Tools::KVector& pos) {
    NeedGame("about a field");
    return Game::S::Building(pos);
}

// Compares whole parts, never pieces of them: the list "hill;wood" accepts "wood" but not "woo".
// The separator is ';' unless the caller passes another one.
bool Listed(const std::string& list, const std::string& value, char sep = ';') {
    for (auto& part : Tools::SplitHelper::SplitAll(list, sep))
        if (part == value) return true;
    return false;
}

// The field a negatable kind looks at: the given one, else the acting element's own.
const Tools::KVector& FieldOf(const BaseReqArgument& arg) { return arg.pos ? *arg.pos : arg.onMap->Pos(); }

}  // namespace

// empty, notEmpty

bool ReqEmpty::Check(Players::Player*, const std::string&) {
    qe::Log::Warning("Not implemented");
    return false;
}
bool ReqEmpty::Check(Players::Player*, MapElements::MapElementInfo*, const std::string& sett,
                     const Tools::KVector* pos) {
    const auto& field = NeedField(pos, id);
    // Only the exact word "building" selects the building lookup. With any other setting a field
    // that holds just a building still counts as empty, because only the unit lookup is made.
    return (sett == "building" ? BuildingAt(field) : UnitAt(field)) == nullptr;
}
std::string ReqEmpty::Desc(Players::Player* player, MapElements::MapElementInfo*, const std::string& sett,
                           const Tools::KVector* pos) {
    // This is a virtual call, so for a ReqNotEmpty object it yields that class's own sentence and
    // this map form serves both kinds.
    std::string text = Desc(player, sett);
    // Without a field or a running game the plain sentence is all that can be said; the test must
    // stay ahead of the lookups, which demand a game.
    if (!pos || !Game::S::IsRunning()) return text;
    auto* here = sett == "building" ? BuildingAt(*pos) : UnitAt(*pos);
    return here ? text + " Here is " + here->Name() : text;
}
std::string ReqEmpty::Desc(Players::Player*, const std::string& sett) { return "Needs an empty field with no " + sett; }

bool ReqNotEmpty::Check(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
                        const Tools::KVector* pos) {
    // The qualified name switches off virtual dispatch. A plain Check call with these arguments
    // would land in this method again and recurse without end.
    return !ReqEmpty::Check(player, onMap, sett, pos);
}
std::string ReqNotEmpty::Desc(Players::Player*, const std::string& sett) {
    return "Needs a not empty field with " + sett;
}

// field

namespace {
// Splits "unit,archer" into {"unit", "archer"}. A setting without a comma gives too few parts and
// throws, and parts after the second are ignored. The strings are returned by value, so they
// outlive the local vector.
std::pair<std::string, std::string> SameFieldParts(const std::string& sett) {
    auto parts = Tools::SplitHelper::SplitAll(sett, ',');
    if (parts.size() < 2)
        throw Tools::FormatError("The requirement field " + sett + " needs unit or building, ',' and a type");
    return {parts[0], parts[1]};
}
}  // namespace

bool ReqSameField::Check(Players::Player*, const std::string&) {
    qe::Log::Warning("Not implemented");
    return false;
}
bool ReqSameField::Check(Players::Player*, MapElements::MapElementInfo*, const std::string& sett,
                         const Tools::KVector* pos) {
    // The setting is parsed before the field is resolved, so a malformed setting raises its format
    // error even when no field was given.
    auto [kind, type] = SameFieldParts(sett);
    const auto& field = NeedField(pos, id);
    // Every kind other than "unit" is taken as a building. An empty field gives null, which the
    // next line turns into false before data is read.
    auto* here = kind == "unit" ? UnitAt(field) : BuildingAt(field);
    return here && here->data->type == type;
}
std::string ReqSameField::Desc(Players::Player*, const std::string& sett) {
    auto [kind, type] = SameFieldParts(sett);
    if (kind == "unit") return "Needs the unit " + Game::Lib::Units()[type].Name() + " on this field.";
    return "Needs the building " + Game::Lib::Buildings()[type].Name() + " on this field.";
}
std::string ReqSameField::Desc(Players::Player* player, MapElements::MapElementInfo*, const std::string& sett,
                               const Tools::KVector* pos) {
    std::string text = Desc(player, sett);
    if (!pos) return text;
    auto [kind, type] = SameFieldParts(sett);
    // Picks the lookup the same way as Check, so the text names the element that the check
    // compared, also when it has the wrong type.
    auto* here = kind == "unit" ? UnitAt(*pos) : BuildingAt(*pos);
    return text + " Here is " + (here ? here->Name() : std::string("nothing"));
}

// terrain

bool ReqTerrain::Check(Players::Player*, MapElements::MapElementInfo*, const std::string& sett,
                       const Tools::KVector* pos) {
    // Two different ids meet here: the one passed to the helpers is this requirement's own, while
    // the one read from the result is the terrain's and is matched against the ';' list.
    return Listed(sett, TerrainAt(NeedField(pos, id), id).id);
}
std::string ReqTerrain::Desc(Players::Player*, const std::string& sett) {
    auto ids = Tools::SplitHelper::Separator(sett);
    // The number of ids goes into the text key, so one terrain and several can be worded
    // differently.
    return Game::S::T(PluralKey("reqTerrain", static_cast<int>(ids.size())),
                      Libraries::Terrains::TerrainLib().NameList(ids));
}
std::string ReqTerrain::Desc(Players::Player* player, MapElements::MapElementInfo*, const std::string& sett,
                             const Tools::KVector* pos) {
    std::string text = Desc(player, sett);
    return pos ? text + " Here is " + TerrainAt(*pos, id).Name() : text;
}

// terrainCategory

bool ReqTerrainCategory::Check(Players::Player*, MapElements::MapElementInfo*, const std::string& sett,
                               const Tools::KVector* pos) {
    // Works like ReqTerrain but matches the category, so different terrains sharing a category all
    // pass.
    return Listed(sett, TerrainAt(NeedField(pos, id), id).category);
}
std::string ReqTerrainCategory::Desc(Players::Player*, const std::string& sett) {
    return "Needs the base terrain " + sett + ".";
}
std::string ReqTerrainCategory::Desc(Players::Player* player, MapElements::MapElementInfo*, const std::string& sett,
                                     const Tools::KVector* pos) {
    std::string text = Desc(player, sett);
    return pos ? text + " Here is " + TerrainAt(*pos, id).category : text;
}

// terrainNear

bool ReqTerrainNear::Check(Players::Player*, MapElements::MapElementInfo*, const std::string& sett,
                           const Tools::KVector* pos) {
    const auto& field = NeedField(pos, id);
    NeedGame(id);
    // Only the four straight neighbours count; diagonal fields and the field itself are left out.
    const Tools::KVector around[] = {field.DiffX(1), field.DiffX(-1), field.DiffY(1), field.DiffY(-1)};
    // This list is separated by ',', unlike the ';' of the other terrain kinds. With "water,rock"
    // a single neighbour of either category is enough.
    for (auto& category : Tools::SplitHelper::SplitAll(sett, ','))
        for (auto& near : around)
            if (OnMap(near) && TerrainAt(near, id).category == category) return true;
    return false;
}
std::string ReqTerrainNear::Desc(Players::Player*, const std::string& sett) {
    return "Needs near the terrain " + sett + ".";
}
std::string ReqTerrainNear::Desc(Players::Player* player, MapElements::MapElementInfo*, const std::string& sett,
                                 const Tools::KVector* pos) {
    std::string text = Desc(player, sett);
    // The appended name is the terrain of the field itself, not that of a neighbour.
    return pos ? text + " Here is " + TerrainAt(*pos, id).Name() : text;
}

// townNear

bool ReqTownNear::Check(Players::Player* player, MapElements::MapElementInfo*, const std::string&,
                        const Tools::KVector* pos) {
    const auto& field = NeedField(pos, id);
    NeedGame(id);
    // A null result means that no town was found for this player. The last argument is true here,
    // whereas ReqBuilding and ReqTownLevel pass false to the same search.
    return Game::S::Towns().NearestTown(NeedPlayer(player, id), field, true) != nullptr;
}
std::string ReqTownNear::Desc(Players::Player*, const std::string&) {
    return "Needs on the next field a town building.";
}
std::string ReqTownNear::Desc(Players::Player* player, MapElements::MapElementInfo*, const std::string& sett,
                              const Tools::KVector*) {
    return Desc(player, sett);
}

// upgradeField

bool ReqUpgradeField::Check(Players::Player*, MapElements::MapElementInfo*, const std::string& sett,
                            const Tools::KVector* pos) {
    auto* here = BuildingAt(NeedField(pos, id));
    // An empty field fails, since there is no building to upgrade; otherwise one match in the ';'
    // list is enough.
    return here && Listed(sett, here->data->type);
}
std::string ReqUpgradeField::Desc(Players::Player*, const std::string& sett) {
    auto ids = Tools::SplitHelper::Separator(sett);
    return Game::S::T(PluralKey("reqUpgradeFieldPlural", static_cast<int>(ids.size())),
                      Game::Lib::Buildings().NameList(ids));
}
std::string ReqUpgradeField::Desc(Players::Player* player, MapElements::MapElementInfo*, const std::string& sett,
                                  const Tools::KVector*) {
    return Desc(player, sett);
}

// buildingCategory

namespace {
// The acting element wins if it is a building. An acting unit is passed over in favour of the
// building on the field, and with neither the result is null. Check and Desc both use this, so the
// text speaks of the building that was checked.
MapElements::MapElementInfo* CategoryBuilding(MapElements::MapElementInfo* onMap, const Tools::KVector* pos) {
    if (onMap && onMap->IsBuilding()) return onMap;
    return pos ? BuildingAt(*pos) : nullptr;
}
}  // namespace

bool ReqBuildingCategory::Check(Players::Player*, MapElements::MapElementInfo* onMap, const std::string& sett,
                                const Tools::KVector* pos) {
    auto* building = CategoryBuilding(onMap, pos);
    // This is a substring search, not a list match: the setting "def" is found in the category
    // "defence", and an empty setting matches every building.
    return building && building->BaseData().category.find(sett) != std::string::npos;
}
std::string ReqBuildingCategory::Desc(Players::Player*, const std::string& sett) {
    return Game::S::T("reqBuildingCategory", Game::S::T(sett));
}
std::string ReqBuildingCategory::Desc(Players::Player* player, MapElements::MapElementInfo* onMap,
                                      const std::string& sett, const Tools::KVector* pos) {
    auto* building = CategoryBuilding(onMap, pos);
    if (!building) return Desc(player, sett) + Game::S::T("reqBuildingCategoryNone");
    return Desc(player, sett) + Game::S::T("reqBuildingCategoryHere", building->BaseData().category);
}

// frontier

namespace {
// Null stands for a field that nobody holds, which the setting "none" relies on.
Players::Player* FrontierOwner(const Tools::KVector& pos) { return Game::S::Players().OverlayHighest("frontier", pos); }
// Null on either side is never the same, so an unheld field does not pass as the player's own.
bool Same(const Players::Player* a, const Players::Player* b) { return a && b && a->id == b->id; }
}  // namespace

// The map argument, the game and the player are demanded before the setting is read, so even
// "none" needs a player.
bool ReqFrontier::CheckIntern(const BaseReqArgument& arg) {
    arg.NeedMapException();
    NeedGame(id);
    auto& player = NeedPlayer(arg.player, id);
    const auto& field = FieldOf(arg);
    if (arg.sett == "near") {
        // One field of the circle held by the player is enough, and the search stops there.
        for (auto& f : UI::CircleGenerator::Gen(field, 1))
            if (Same(FrontierOwner(f), &player)) return true;
        return false;
    }
    if (arg.sett == "own") return Same(FrontierOwner(field), &player);
    if (arg.sett == "enemy") {
        auto* owner = FrontierOwner(field);
        // An enemy field needs an owner. For player 1, a field held by player 2 is "enemy", while
        // an unheld one is neither "own" nor "enemy" but only "none".
        return owner && !Same(owner, &player);
    }
    if (arg.sett == "none") return FrontierOwner(field) == nullptr;
    throw Tools::FormatError(arg.sett + " is unknown.");
}

std::string ReqFrontier::DescIntern(const BaseReqArgument& arg) {
    // Builds the text key from the setting, for example "frontierOwn" for "own". A setting of
    // fewer than two characters is appended unchanged.
    std::string inner = Game::S::T("frontier" + (arg.sett.size() < 2 ? arg.sett : Tools::TextHelper::Cap(arg.sett)));
    if (!arg.NeedMap() || !Game::S::IsRunning()) return inner;
    auto* owner = FrontierOwner(FieldOf(arg));
    // The outer text follows the real owner, not the setting: asking for "enemy" on the player's
    // own field gives "frontierOwnHere" wrapped around the wording for "enemy". Without a player a
    // held field is described as enemy.
    std::string outer = !owner ? "frontierNoneHere" : Same(owner, arg.player) ? "frontierOwnHere" : "frontierEnemyHere";
    return Game::S::T(outer, inner);
}

// unitDest, unitOwn

MapElements::MapElementInfo* ReqUnitDest::Chosen(const BaseReqArgument& arg) { return UnitAt(FieldOf(arg)); }

// The acting element comes first, even when another unit stands on the field. The position is
// dereferenced untested, so callers must have confirmed the map argument, as CheckIntern and
// DescIntern do.
MapElements::MapElementInfo* ReqUnitOwn::Chosen(const BaseReqArgument& arg) {
    return arg.onMap ? arg.onMap : UnitAt(*arg.pos);
}

bool ReqUnitDest::CheckIntern(const BaseReqArgument& arg) {
    arg.NeedMapException();
    // Tested before the lookup so that a misspelt setting throws even when no unit is there.
    if (arg.sett != "own" && arg.sett != "enemy") throw Tools::FormatError(arg.sett + " is unknown.");
    // Chosen is virtual; it is the single point where unitDest and unitOwn differ, and the rest of
    // the check is shared.
    auto* unit = Chosen(arg);
    // No unit means false for "own" and "enemy" alike, so "enemy" is not simply the opposite of
    // "own".
    if (!unit) return false;
    bool own = unit->Owner(NeedPlayer(arg.player, id).id);
    return arg.sett == "own" ? own : !own;
}

std::string ReqUnitDest::DescIntern(const BaseReqArgument& arg) {
    // An unknown setting becomes part of the text here instead of raising an error as in
    // CheckIntern.
    std::string first = arg.sett == "own"     ? "The unit muss be your own unit."
                        : arg.sett == "enemy" ? "The unit muss not be your own unit."
                                              : arg.sett + " is unknown.";
    if (!arg.NeedMap() || !Game::S::IsRunning()) return first;
    auto* unit = Chosen(arg);
    if (!unit) return first + " Here is no unit.";
    // A missing player is tolerated here and counts as not owning the unit, while CheckIntern
    // insists on a player.
    bool own = arg.player && unit->Owner(arg.player->id);
    return first + " " + unit->Name() + " is " + (own ? "" : "not") + " your own unit";
}

// fights

bool ReqFightElement::CheckMapElement(MapElements::MapElementInfo* element, const std::string& part) {
    // Only the owner matters, so a building can satisfy this as well as a unit; a missing element
    // fails.
    return element && element->Player().elements.Contains(part);
}
bool ReqFightMovementType::CheckMapElement(MapElements::MapElementInfo* element, const std::string& part) {
    // Buildings must be turned away before the cast: static_cast does no runtime check, and
    // reading a building as a UnitInfo would be undefined behaviour.
    if (!element || element->IsBuilding()) return false;
    return static_cast<Units::UnitInfo*>(element)->DataUnit().movement == part;
}
bool ReqFightNationEthos::CheckMapElement(MapElements::MapElementInfo* element, const std::string& part) {
    return element && element->Player().Nation().Ethos == part;
}
bool ReqFightUnitType::CheckMapElement(MapElements::MapElementInfo* element, const std::string& part) {
    if (!element || element->IsBuilding()) return false;
    // This type comes from the unit's library record and is its class, unlike the data->type that
    // ReqSameField compares, which is the key of the record itself.
    return static_cast<Units::UnitInfo*>(element)->DataUnit().type == part;
}

}  // namespace reqs
