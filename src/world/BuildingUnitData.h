#pragma once
// The saved state of one building or unit, the action it waits for or repeats, the values computed
// for a creation, and the construction paid from the town round by round.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "library/ActionHolder.h"
#include "library/KVector.h"
#include "library/OrderedMap.h"
#include "world/Info.h"
#include "world/JsonHelpers.h"
#include "world/MapElementSpells.h"

namespace Libraries::Buildings {
class BaseDataBuildingUnit;
}

namespace MapElements {

class MapElementInfo;

using Cost = Tools::OrderedMap<std::string, int>;

class ActionWaiting {
  public:
    int ap = 0;          // collected so far
    int apMax = 0;       // what the action needs
    int actionPos = -1;  // index of the holder in the element's list
    Tools::KVector pos;
    std::string sett;
    Actions::ActionEvent evt = Actions::ActionEvent::Direct;
    bool endless = false;  // repeated at every turn start
    // The holder's action id, so that a list that lost holders meanwhile still finds it.
    std::string actionId;

    ActionWaiting() = default;
    ActionWaiting(const Actions::ActionHolder& holder, const Actions::ActionHolders& list, const Tools::KVector& pos);

    // The holder this waits for, or none when the list no longer holds it.
    Actions::ActionHolder* Holder(Actions::ActionHolders& list) const;

    bool operator==(const ActionWaiting&) const = default;
};

struct CalculatedData {
    int hp = 0;
    int ap = 0;
    int buildTime = 0;

    static CalculatedData Calc(const Libraries::Buildings::BaseDataBuildingUnit& type, const Cost& cost);
};

class BuildingUnitData {
  public:
    int ap = 0;
    int apMax = 0;
    int hp = 0;
    int hpMax = 0;
    int atk = 0;
    int def = 0;
    int visibilityRange = 0;
    int townId = -1;
    int playerId = -1;
    Tools::KVector pos;
    std::string type;
    std::string name;
    std::string sprite;
    Tools::OrderedMap<std::string, std::string> data;
    // Still to pay per resource plus "buildTime" (rounds left + 1); none once finished.
    std::optional<Cost> construction;
    Cost constructionOrg;
    Actions::ActionHolders action;
    std::optional<ActionWaiting> waiting;
    Tools::OrderedMap<std::string, std::string> items;
    Tools::OrderedMap<std::string, std::string> modi;
    MapElementSpells spells;
    Game::MapElementInfoInfoMgmt info;
    int buildTime = 0;
    // The finished building's circle is counted in the frontier and boundary overlays, so a second
    // completion adds nothing and a removal takes away only what was added.
    bool overlayAdded = false;
    // The radius of that circle when it belongs to the type before an upgrade (-1: the type's own);
    // it is swapped for the new type's circle when the upgrade is finished.
    int overlayRange = -1;

    void BaseInit(MapElementInfo& element, const Libraries::Buildings::BaseDataBuildingUnit& type,
                  const CalculatedData& calc);
    void BuildingInit(MapElementInfo& element, const std::string& typeId, int townId, const CalculatedData& calc);
    void UnitInit(MapElementInfo& element, const std::string& typeId, int townId, int playerId,
                  const CalculatedData& calc);
    // A building follows the owner of its town.
    void BuildingUpdate();
    // A unit takes the town its field belongs to.
    void UnitUpdate();
};

// Construction bookkeeping of an element; its state lives in the record.
class Construction {
  public:
    // The cost is copied twice: the full cost kept and the live one to pay.
    static void Init(BuildingUnitData& data, const Cost& cost, int buildTime);
    // True while construction goes on.
    static bool NextRound(MapElementInfo& info);
    // Progress 0..1; a build time of 0 counts as done once the first round ran.
    static float GetConstructionProcent(const BuildingUnitData& data);
    // Tints the element's picture by its progress once a construction round has run (after a load too).
    static void ShowProgress(MapElementInfo& info);
};

// The compact saved form: every field that equals the element's type record (its actions, icon, points)
// or a fresh element (no data, items, spells, notifications) is left out; its type, name, town, owner
// and field are always there. `type` may be null (a type
// the library lacks): then everything is written, and reading needs every field.
nlohmann::json SaveAgainst(const BuildingUnitData& d, const Libraries::Buildings::BaseDataBuildingUnit* type);
void LoadAgainst(const nlohmann::json& j, BuildingUnitData& d, const Libraries::Buildings::BaseDataBuildingUnit* type);

void to_json(nlohmann::json& j, const ActionWaiting& w);
void from_json(const nlohmann::json& j, ActionWaiting& w);
void to_json(nlohmann::json& j, const BuildingUnitData& d);
void from_json(const nlohmann::json& j, BuildingUnitData& d);

}  // namespace MapElements

template <> struct Tools::Saved::Fields<MapElements::ActionWaiting> {
    using W = MapElements::ActionWaiting;
    static constexpr auto all = std::tuple{
        F("ap", &W::ap),     F("apMax", &W::apMax),    F("actionPos", &W::actionPos), F<Game::AsPos>("pos", &W::pos),
        F("sett", &W::sett), F<AsInt>("evt", &W::evt), F("endless", &W::endless),     F("actionId", &W::actionId)};
};

template <> struct Tools::Saved::Fields<MapElements::BuildingUnitData> {
    using D = MapElements::BuildingUnitData;
    static constexpr unsigned Key = Always | Needed;
    static constexpr auto all = std::tuple{F("ap", &D::ap),
                                           F("apMax", &D::apMax),
                                           F("hp", &D::hp),
                                           F("hpMax", &D::hpMax),
                                           F("atk", &D::atk),
                                           F("def", &D::def),
                                           F("visibilityRange", &D::visibilityRange),
                                           F("townId", &D::townId, Key),
                                           F("playerId", &D::playerId, Key),
                                           F<Game::AsPos>("pos", &D::pos, Key),
                                           F("type", &D::type, Key),
                                           F("name", &D::name, Key),
                                           F("sprite", &D::sprite),
                                           F("data", &D::data),
                                           F("constructionOrg", &D::constructionOrg),
                                           F("action", &D::action),
                                           F("items", &D::items),
                                           F("modi", &D::modi),
                                           F("spells", &D::spells),
                                           F<Game::InfoList>("info", &D::info),
                                           F("buildTime", &D::buildTime),
                                           F("overlayAdded", &D::overlayAdded),
                                           F("overlayRange", &D::overlayRange, Later),
                                           F<Nullable<>>("construction", &D::construction),
                                           F<Nullable<>>("waiting", &D::waiting)};
};
