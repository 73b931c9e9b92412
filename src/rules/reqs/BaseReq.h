#pragma once
// A requirement kind: a stateless checker shared by every pair of its key. Each operation has a player
// form and a map form (the acting element and the field concerned, either may be null).
#include <optional>
#include <string>

#include "library/GameTypes.h"

namespace reqs {

class BaseReq {
  public:
    virtual ~BaseReq() = default;
    // The key under which the registry keeps this kind.
    std::string id;

    virtual bool Check(Players::Player* player, const std::string& sett) = 0;
    virtual bool Check(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
                       const Tools::KVector* pos) = 0;
    // True when an unmet requirement of this kind stays unmet for the rest of the game.
    virtual bool Final(Players::Player* player, const std::string& sett) = 0;
    virtual bool Final(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
                       const Tools::KVector* pos) = 0;
    // The player may be null: the text then leaves out what depends on the player.
    virtual std::string Desc(Players::Player* player, const std::string& sett) = 0;
    virtual std::string Desc(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
                             const Tools::KVector* pos) = 0;
};

// Kinds about the player alone: the map forms ignore element and field.
class BaseReqOnlyPlayer : public BaseReq {
  public:
    using BaseReq::Check;
    using BaseReq::Desc;
    using BaseReq::Final;
    bool Check(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
               const Tools::KVector* pos) override {
        return Check(player, sett);
    }
    bool Final(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
               const Tools::KVector* pos) override {
        return Final(player, sett);
    }
    std::string Desc(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
                     const Tools::KVector* pos) override {
        return Desc(player, sett);
    }
};

// Kinds that only make sense on the map: the player forms warn and count as unmet.
class BaseReqOnlyMapElement : public BaseReq {
  public:
    using BaseReq::Check;
    using BaseReq::Final;
    bool Check(Players::Player* player, const std::string& sett) override;
    bool Final(Players::Player* player, const std::string& sett) override;
};

// Numeric kinds: ">" at least, any other operator at most; an integer amount, optional "%" (of the
// kind's maximum) and an optional ":" with an element id, e.g. ">3:farm", "<50%".
class BaseReqMinMax : public BaseReq {
  public:
    bool Check(Players::Player* player, const std::string& sett) override;
    bool Check(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
               const Tools::KVector* pos) override;
    bool Final(Players::Player* player, const std::string& sett) override { return false; }
    bool Final(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
               const Tools::KVector* pos) override {
        return false;
    }
    std::string Desc(Players::Player* player, const std::string& sett) override;
    std::string Desc(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
                     const Tools::KVector* pos) override;

    virtual int ValueMax(Players::Player* player, MapElements::MapElementInfo* onMap,
                         const std::optional<std::string>& element, const std::string& sett,
                         const Tools::KVector* pos) = 0;
    virtual int ValueMax(Players::Player* player, const std::optional<std::string>& element,
                         const std::string& sett) = 0;
    virtual int ValueAct(Players::Player* player, MapElements::MapElementInfo* onMap,
                         const std::optional<std::string>& element, const std::string& sett,
                         const Tools::KVector* pos) = 0;
    virtual int ValueAct(Players::Player* player, const std::optional<std::string>& element,
                         const std::string& sett) = 0;
    virtual std::string Name(const std::optional<std::string>& element, const std::string& sett) = 0;

    // The pieces of the numeric grammar, shared with the tests.
    static bool AtLeast(const std::string& sett) { return !sett.empty() && sett[0] == '>'; }
    static int Amount(const std::string& sett);
    static std::optional<std::string> Element(const std::string& sett);
    static bool IsPercent(const std::string& sett);
    static bool Compare(const std::string& sett, int act, int max);
};

// Numeric kinds about the player alone.
class BaseReqMinMaxPlayer : public BaseReqMinMax {
  public:
    using BaseReqMinMax::ValueAct;
    using BaseReqMinMax::ValueMax;
    int ValueMax(Players::Player* player, MapElements::MapElementInfo* onMap, const std::optional<std::string>& element,
                 const std::string& sett, const Tools::KVector* pos) override {
        return ValueMax(player, element, sett);
    }
    int ValueAct(Players::Player* player, MapElements::MapElementInfo* onMap, const std::optional<std::string>& element,
                 const std::string& sett, const Tools::KVector* pos) override {
        return ValueAct(player, element, sett);
    }
};

// One call of a negatable kind.
struct BaseReqArgument {
    Players::Player* player = nullptr;
    std::string sett;  // without its "!"
    MapElements::MapElementInfo* onMap = nullptr;
    const Tools::KVector* pos = nullptr;

    bool NeedMap() const { return onMap != nullptr || pos != nullptr; }
    // Raises a not-implemented error when there is neither element nor field.
    void NeedMapException() const;
};

// Kinds negated by a leading "!".
class BaseReqNeg : public BaseReq {
  public:
    bool Check(Players::Player* player, const std::string& sett) override;
    bool Check(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
               const Tools::KVector* pos) override;
    bool Final(Players::Player* player, const std::string& sett) override;
    bool Final(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
               const Tools::KVector* pos) override;
    std::string Desc(Players::Player* player, const std::string& sett) override;
    std::string Desc(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
                     const Tools::KVector* pos) override;

    virtual bool CheckIntern(const BaseReqArgument& arg) = 0;
    virtual bool FinalIntern(const BaseReqArgument& arg) = 0;
    virtual std::string DescIntern(const BaseReqArgument& arg) = 0;

  private:
    static bool Negated(const std::string& sett) { return !sett.empty() && sett[0] == '!'; }
    static BaseReqArgument Arg(Players::Player* player, const std::string& sett, MapElements::MapElementInfo* onMap,
                               const Tools::KVector* pos);
};

// Fight kinds: "own:enemy", tested on the acting element and on the element at the field.
class BaseReqFight : public BaseReqOnlyMapElement {
  public:
    using BaseReqOnlyMapElement::Check;
    using BaseReqOnlyMapElement::Final;
    bool Check(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
               const Tools::KVector* pos) override;
    bool Final(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
               const Tools::KVector* pos) override {
        return false;
    }
    std::string Desc(Players::Player* player, const std::string& sett) override;
    std::string Desc(Players::Player* player, MapElements::MapElementInfo* onMap, const std::string& sett,
                     const Tools::KVector* pos) override {
        return Desc(player, sett);
    }

    virtual std::string Name() = 0;
    virtual bool CheckMapElement(MapElements::MapElementInfo* element, const std::string& part) = 0;
};

}  // namespace reqs
