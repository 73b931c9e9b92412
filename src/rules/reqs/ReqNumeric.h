#pragma once
// The numeric kinds besides the quest counters of ReqCounts.h: values of the acting element, counts of
// the player's buildings, units, quests, elements and saves, map levels, town levels, spells and deposits.
#include "rules/reqs/BaseReq.h"

namespace reqs {

// Kinds that only have a value on the map: the player forms raise a not-implemented error.
class BaseReqMinMaxMap : public BaseReqMinMax {
  public:
    using BaseReqMinMax::ValueAct;
    using BaseReqMinMax::ValueMax;
    int ValueMax(Players::Player*, const std::optional<std::string>&, const std::string& sett) override;
    int ValueAct(Players::Player*, const std::optional<std::string>&, const std::string& sett) override;
};

#define QM_MINMAX_MAP_KIND(Cls)                                                                                        \
    class Cls : public BaseReqMinMaxMap {                                                                              \
      public:                                                                                                          \
        using BaseReqMinMaxMap::ValueAct;                                                                              \
        using BaseReqMinMaxMap::ValueMax;                                                                              \
        int ValueMax(Players::Player* player, MapElements::MapElementInfo* onMap,                                      \
                     const std::optional<std::string>& element, const std::string& sett,                               \
                     const Tools::KVector* pos) override;                                                              \
        int ValueAct(Players::Player* player, MapElements::MapElementInfo* onMap,                                      \
                     const std::optional<std::string>& element, const std::string& sett,                               \
                     const Tools::KVector* pos) override;                                                              \
        std::string Name(const std::optional<std::string>& element, const std::string& sett) override;                 \
    };

// Action and hit points of the acting element, of its maximum.
QM_MINMAX_MAP_KIND(ReqAp)
QM_MINMAX_MAP_KIND(ReqHp)
// "atk" or "def" of the acting element, out of 10.
QM_MINMAX_MAP_KIND(ReqStat)
// Spells the acting element knows, out of the spells of the library.
QM_MINMAX_MAP_KIND(ReqSpellCount)
// The deposit of a resource on the field (-1 without one), out of its chance on the field's terrain.
QM_MINMAX_MAP_KIND(ReqTerrainRes)

#undef QM_MINMAX_MAP_KIND

// Buildings of a type, those under construction included unless the setting ends in ":true": in the
// acting element's town, else the player's; no maximum.
class ReqBuilding : public BaseReqMinMax {
  public:
    struct Target {
        std::string type;
        bool finished = false;  // only buildings whose construction is complete count
    };
    static Target Parse(const std::string& sett);
    using BaseReqMinMax::ValueAct;
    using BaseReqMinMax::ValueMax;
    int ValueMax(Players::Player*, MapElements::MapElementInfo*, const std::optional<std::string>&, const std::string&,
                 const Tools::KVector*) override;
    int ValueMax(Players::Player*, const std::optional<std::string>&, const std::string&) override;
    int ValueAct(Players::Player* player, MapElements::MapElementInfo* onMap, const std::optional<std::string>& element,
                 const std::string& sett, const Tools::KVector* pos) override;
    int ValueAct(Players::Player* player, const std::optional<std::string>& element, const std::string& sett) override;
    std::string Name(const std::optional<std::string>& element, const std::string& sett) override;
};

// The player's units of a type, in both forms; no maximum.
class ReqUnit : public BaseReqMinMax {
  public:
    using BaseReqMinMax::ValueAct;
    using BaseReqMinMax::ValueMax;
    int ValueMax(Players::Player*, MapElements::MapElementInfo*, const std::optional<std::string>&, const std::string&,
                 const Tools::KVector*) override;
    int ValueMax(Players::Player*, const std::optional<std::string>&, const std::string&) override;
    int ValueAct(Players::Player* player, MapElements::MapElementInfo*, const std::optional<std::string>& element,
                 const std::string& sett, const Tools::KVector*) override {
        return ValueAct(player, element, sett);
    }
    int ValueAct(Players::Player* player, const std::optional<std::string>& element, const std::string& sett) override;
    std::string Name(const std::optional<std::string>& element, const std::string& sett) override;
};

// The level of one town, out of 5: on the map the town of the element acting or standing there,
// else the nearest; for the player the first town.
class ReqTownLevel : public BaseReqMinMax {
  public:
    using BaseReqMinMax::ValueAct;
    using BaseReqMinMax::ValueMax;
    int ValueMax(Players::Player*, MapElements::MapElementInfo*, const std::optional<std::string>&, const std::string&,
                 const Tools::KVector*) override {
        return 5;
    }
    int ValueMax(Players::Player*, const std::optional<std::string>&, const std::string&) override { return 5; }
    int ValueAct(Players::Player* player, MapElements::MapElementInfo* onMap, const std::optional<std::string>& element,
                 const std::string& sett, const Tools::KVector* pos) override;
    int ValueAct(Players::Player* player, const std::optional<std::string>& element, const std::string& sett) override;
    std::string Name(const std::optional<std::string>&, const std::string&) override { return "town level"; }
};

#define QM_MINMAX_PLAYER_KIND(Cls)                                                                                     \
    class Cls : public BaseReqMinMaxPlayer {                                                                           \
      public:                                                                                                          \
        using BaseReqMinMaxPlayer::ValueAct;                                                                           \
        using BaseReqMinMaxPlayer::ValueMax;                                                                           \
        int ValueMax(Players::Player* player, const std::optional<std::string>& element,                               \
                     const std::string& sett) override;                                                                \
        int ValueAct(Players::Player* player, const std::optional<std::string>& element,                               \
                     const std::string& sett) override;                                                                \
        std::string Name(const std::optional<std::string>& element, const std::string& sett) override;                 \
    };

// Developed nation elements, out of the nation's maximum.
QM_MINMAX_PLAYER_KIND(ReqElementCount)
// Levels of the running map, out of themselves.
QM_MINMAX_PLAYER_KIND(ReqMapLevelCount)
// The player's quests, out of 10.
QM_MINMAX_PLAYER_KIND(ReqQuestCount)
// Save games in the save folder, out of 10.
QM_MINMAX_PLAYER_KIND(ReqSaveFileCount)

#undef QM_MINMAX_PLAYER_KIND

}  // namespace reqs
