#pragma once
// Kinds about a field and what stands on it: occupation, the element there, terrain, towns and
// frontiers, the owner of the unit there, and the fight kinds comparing attacker and defender.
#include "rules/reqs/BaseReq.h"

namespace reqs {

// "building": no building on the field; anything else: no unit on it.
class ReqEmpty : public BaseReq {
  public:
    bool Check(Players::Player* player, const std::string& sett) override;
    bool Check(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
               const Tools::KVector* pos) override;
    bool Final(Players::Player*, MapElements::MapElementInfo*, const std::string&, const Tools::KVector*) override {
        return false;
    }
    bool Final(Players::Player*, const std::string&) override { return false; }
    std::string Desc(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
                     const Tools::KVector* pos) override;
    std::string Desc(Players::Player* player, const std::string& sett) override;
};

class ReqNotEmpty : public ReqEmpty {
  public:
    using ReqEmpty::Check;
    using ReqEmpty::Desc;
    bool Check(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
               const Tools::KVector* pos) override;
    std::string Desc(Players::Player* player, const std::string& sett) override;
};

// "unit,<type>" or "building,<type>": that element stands on the field.
class ReqSameField : public BaseReqOnlyMapElement {
  public:
    bool Check(Players::Player* player, const std::string& sett) override;
    bool Check(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
               const Tools::KVector* pos) override;
    using BaseReqOnlyMapElement::Final;
    bool Final(Players::Player*, MapElements::MapElementInfo*, const std::string&, const Tools::KVector*) override {
        return true;
    }
    std::string Desc(Players::Player* player, const std::string& sett) override;
    std::string Desc(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
                     const Tools::KVector* pos) override;
};

#define QM_FIELD_KIND(Cls, final)                                                                                      \
    class Cls : public BaseReqOnlyMapElement {                                                                         \
      public:                                                                                                          \
        using BaseReqOnlyMapElement::Check;                                                                            \
        using BaseReqOnlyMapElement::Final;                                                                            \
        bool Check(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,               \
                   const Tools::KVector* pos) override;                                                                \
        bool Final(Players::Player*, MapElements::MapElementInfo*, const std::string&,                                 \
                   const Tools::KVector*) override {                                                                   \
            return final;                                                                                              \
        }                                                                                                              \
        std::string Desc(Players::Player* player, const std::string& sett) override;                                   \
        std::string Desc(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,         \
                         const Tools::KVector* pos) override;                                                          \
    };

// The field's terrain is one of the ids ("a;b").
QM_FIELD_KIND(ReqTerrain, false)
// The category of the field's terrain is one of the listed ones.
QM_FIELD_KIND(ReqTerrainCategory, false)
// A neighbour (not the field itself) has a terrain of one of the categories ("a,b").
QM_FIELD_KIND(ReqTerrainNear, false)
// A town of the player covers the field or has a building on it or next to it.
QM_FIELD_KIND(ReqTownNear, false)
// A building of one of the types stands on the field.
QM_FIELD_KIND(ReqUpgradeField, true)
// The acting building, or the one on the field, has the category.
QM_FIELD_KIND(ReqBuildingCategory, true)

#undef QM_FIELD_KIND

// Who holds the field in the "frontier" overlay: "near", "own", "enemy" or "none".
class ReqFrontier : public BaseReqNeg {
  public:
    bool CheckIntern(const BaseReqArgument& arg) override;
    bool FinalIntern(const BaseReqArgument&) override { return false; }
    std::string DescIntern(const BaseReqArgument& arg) override;
};

// Whether the unit is the player's own ("own") or not ("enemy"): unitDest the unit on the field,
// unitOwn the acting element (else the unit on the field).
class ReqUnitDest : public BaseReqNeg {
  public:
    bool CheckIntern(const BaseReqArgument& arg) override;
    bool FinalIntern(const BaseReqArgument&) override { return false; }
    std::string DescIntern(const BaseReqArgument& arg) override;

  protected:
    virtual MapElements::MapElementInfo* Chosen(const BaseReqArgument& arg);
};

class ReqUnitOwn : public ReqUnitDest {
  protected:
    MapElements::MapElementInfo* Chosen(const BaseReqArgument& arg) override;
};

#define QM_FIGHT_KIND(Cls, word)                                                                                       \
    class Cls : public BaseReqFight {                                                                                  \
      public:                                                                                                          \
        std::string Name() override { return word; }                                                                   \
        bool CheckMapElement(MapElements::MapElementInfo* element, const std::string& part) override;                  \
    };

// The owner has developed the nation element.
QM_FIGHT_KIND(ReqFightElement, "element")
// A unit whose type moves by that movement type.
QM_FIGHT_KIND(ReqFightMovementType, "movement type")
// The owner's nation has that ethos.
QM_FIGHT_KIND(ReqFightNationEthos, "nation ethos")
// A unit whose type is of that class.
QM_FIGHT_KIND(ReqFightUnitType, "unit type")

#undef QM_FIGHT_KIND

}  // namespace reqs
