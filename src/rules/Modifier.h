#pragma once
// Modifiers scale or shift a number of the rules (build time, visibility, production, the cost of
// entering a field) by values that the game, players, nations, terrains, rounds, improvements and the
// buildings and units on a field carry in dictionaries of modifier id to value text:
//   "n" flat, "n%" percent of the number, "v;t;terrain" the value only on that terrain.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "library/BaseData.h"
#include "library/BaseMgmt.h"
#include "library/KVector.h"
#include "library/OrderedMap.h"
#include "world/ModifierHook.h"

namespace Modifiers {

using ModiDict = Tools::OrderedMap<std::string, std::string>;

// How one value text is shown, tested and summed.
class BaseModifierCalc {
  public:
    std::string id;
    virtual ~BaseModifierCalc() = default;
    // The value with "+" in front unless it starts with "-".
    virtual std::string Desc(const std::string& data) const;
    virtual bool Check(const std::string& data, Players::Player* player) const { return true; }
    virtual bool Check(const std::string& data, Players::Player* player, const Tools::KVector& pos) const {
        return true;
    }
    // "n%" adds n to proc, "n" adds n to val; a number that does not parse raises a FormatError.
    virtual void ParseModi(const std::string& data, int& val, int& proc) const;
};

// "v;t;terrain": applies only at fields whose summer terrain is that terrain.
class TerrainModifierCalc : public BaseModifierCalc {
  public:
    std::string Desc(const std::string& data) const override;
    using BaseModifierCalc::Check;
    bool Check(const std::string& data, Players::Player* player, const Tools::KVector& pos) const override;
    void ParseModi(const std::string& data, int& val, int& proc) const override;
};

class Modifier : public Libraries::BaseData {
  public:
    // The value told by its calculator; a calculator the game lacks shows it as written, with its sign.
    std::string DescValue(const std::string& value) const override;
    // max(0, standard + standard * percent / 100 + flat) over every source at the field.
    double CalcModi(double standard, Players::Player* player, const Tools::KVector& pos) const;
    // The same, truncated.
    int CalcModi(int standard, Players::Player* player, const Tools::KVector& pos) const;
    // The truncated value of every field of a level at once, values[x * height + y] holding the
    // standards; 0 stays 0. Linear in the fields: what the fields share is summed once.
    void CalcModiLevel(Players::Player* player, int level, std::vector<int>& values) const;
    // 0 stays 0: a flat value cannot make something out of nothing.
    int CalcModiNotNull(int standard, Players::Player* player, const Tools::KVector& pos) const;
    // The value and its text: the number, or "debugName" of (value, standard) when it changed.
    std::pair<int, std::string> CalcText(int standard, Players::Player* player, const Tools::KVector& pos) const;

    // Adds this modifier's value of the dictionary, when present and its check passes. A malformed value
    // is logged once with its source and skipped.
    void Check(const ModiDict& dict, Players::Player* player, const Tools::KVector& pos, int& val, int& proc,
               const std::string& source) const;
    void Check(const ModiDict& dict, Players::Player* player, int& val, int& proc, const std::string& source) const;

    // The calculation class of a value text; a class key that is not registered raises MissingMemberError.
    static const BaseModifierCalc& Classes(const std::string& data);
};

class ModifierMgmt : public Libraries::BaseMgmt<Modifier> {
  public:
    Tools::OrderedMap<std::string, std::unique_ptr<BaseModifierCalc>> classes;
    ModifierMgmt();
};

// The modifier library in use, or none.
ModifierMgmt* ModifierLibIfAny();

// Sums modifier id at the field for the player; with no modifier of that id in the library the
// number passes unchanged. Installed as the world's modifier hook.
int CalcModi(Players::Player* player, const std::string& id, int standard, const Tools::KVector& pos);

// The same over every field of a level (values[x * height + y]; 0 stays 0).
void CalcModiLevel(Players::Player* player, const std::string& id, int level, std::vector<int>& values);

// Something that feeds "moveCost" changed: path caches are dropped.
void ModifiersChanged();

// The world's modifier sums (Game::ModifierHook), installed by qm::Compose.
class ModifierCalc : public Game::IModifierCalc {
  public:
    int CalcModi(Players::Player* player, const std::string& modi, int value, const Tools::KVector& pos) override;
    void CalcModiLevel(Players::Player* player, const std::string& modi, int level, std::vector<int>& values) override;
    std::string CalcText(Players::Player* player, const std::string& modi, int value,
                         const Tools::KVector& pos) override;
};

}  // namespace Modifiers
