#include "rules/Modifier.h"

#include <set>

#include "engine/Log.h"
#include "library/ConvertHelper.h"
#include "library/Errors.h"
#include "library/L.h"
#include "library/NationRecords.h"
#include "library/SplitHelper.h"
#include "library/T.h"
#include "library/improvements/Improvement.h"
#include "library/terrain/DataTerrain.h"
#include "library/terrain/TerrainMgmt.h"
#include "map/GameMap.h"
#include "map/GameMapData.h"
#include "world/BuildingMgmt.h"
#include "world/ElementUid.h"
#include "world/GameData.h"
#include "world/GameMgmt.h"
#include "world/ModifierHook.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace Modifiers {

namespace {

int ParseNumber(const std::string& text) {
    auto n = Tools::ConvertHelper::ParseInt(text);
    if (!n) throw Tools::FormatError("Modifier value " + text + " is not a whole number");
    return *n;
}

std::string Part(const std::string& data, size_t i) {
    auto parts = Tools::SplitHelper::SplitAll(data, ';');
    return i < parts.size() ? parts[i] : std::string();
}

}  // namespace

std::string BaseModifierCalc::Desc(const std::string& data) const {
    return !data.empty() && data[0] == '-' ? data : "+" + data;
}

void BaseModifierCalc::ParseModi(const std::string& data, int& val, int& proc) const {
    if (!data.empty() && data.back() == '%') proc += ParseNumber(data.substr(0, data.size() - 1));
    else val += ParseNumber(data);
}

std::string TerrainModifierCalc::Desc(const std::string& data) const {
    std::string terrain = Part(data, 2);
    return BaseModifierCalc::Desc(Part(data, 0)) + " on " + Libraries::Terrains::TerrainLib()[terrain].Name();
}

bool TerrainModifierCalc::Check(const std::string& data, Players::Player*, const Tools::KVector& pos) const {
    if (!Game::S::IsRunning() || !pos.Valid()) return false;
    auto& map = Game::S::Map();
    if (pos.level < 0 || pos.level >= static_cast<int>(map.levels.size())) return false;
    return map.Level(pos.level).Terrain(pos.x, pos.y, false).id == Part(data, 2);
}

void TerrainModifierCalc::ParseModi(const std::string& data, int& val, int& proc) const {
    BaseModifierCalc::ParseModi(Part(data, 0), val, proc);
}

ModifierMgmt::ModifierMgmt() : BaseMgmt<Modifier>("modifier") {
    auto base = std::make_unique<BaseModifierCalc>();
    base->id = "base";
    classes.Set("base", std::move(base));
    auto t = std::make_unique<TerrainModifierCalc>();
    t->id = "t";
    classes.Set("t", std::move(t));
}

ModifierMgmt* ModifierLibIfAny() { return Libraries::L::b ? Libraries::L::b->modifiers : nullptr; }

std::string Modifier::DescValue(const std::string& value) const {
    try {
        return Classes(value).Desc(value);
    } catch (const std::exception&) {
        return BaseData::DescValue(value);
    }
}

const BaseModifierCalc& Modifier::Classes(const std::string& data) {
    std::string key = data.find(';') == std::string::npos ? "base" : Part(data, 1);
    auto* lib = ModifierLibIfAny();
    if (lib)
        if (auto* found = lib->classes.Find(key)) return **found;
    static const BaseModifierCalc standard;
    if (!lib && key == "base") return standard;
    throw Tools::MissingMemberError("Modifier class " + key + " is missing");
}

namespace {

// A broken value is told once per source, not at every calculation.
void LogBroken(const std::string& modi, const std::string& value, const std::string& source, const std::string& why) {
    static std::set<std::string> told;
    std::string key = modi + "|" + value + "|" + source;
    if (!told.insert(key).second) return;
    qe::Log::Error("Modifier " + modi + " of " + source + " has the malformed value " + value + ": " + why);
}

// Where a value comes from, put together only when a broken one is told: a sum runs for every field
// of the map when a path grid is built.
struct Source {
    const char* kind;
    const std::string& name;
    std::string Text() const { return kind + name; }
};

template <class CheckFn>
void Apply(const Modifier& m, const ModiDict& dict, int& val, int& proc, const Source& source, CheckFn check) {
    const std::string* v = dict.Find(m.id);
    if (!v) return;
    try {
        auto& calc = Modifier::Classes(*v);
        if (!check(calc, *v)) return;
        int nv = 0, np = 0;
        calc.ParseModi(*v, nv, np);
        val += nv;
        proc += np;
    } catch (const std::exception& e) {
        LogBroken(m.id, *v, source.Text(), e.what());
    }
}

}  // namespace

void Modifier::Check(const ModiDict& dict, Players::Player* player, const Tools::KVector& pos, int& val, int& proc,
                     const std::string& source) const {
    Apply(*this, dict, val, proc, Source{"", source},
          [&](const BaseModifierCalc& c, const std::string& v) { return c.Check(v, player, pos); });
}

void Modifier::Check(const ModiDict& dict, Players::Player* player, int& val, int& proc,
                     const std::string& source) const {
    Apply(*this, dict, val, proc, Source{"", source},
          [&](const BaseModifierCalc& c, const std::string& v) { return c.Check(v, player); });
}

double Modifier::CalcModi(double standard, Players::Player* player, const Tools::KVector& pos) const {
    int val = 0, proc = 0;
    auto check = [&](const ModiDict& dict, const char* kind, const std::string& name) {
        Apply(*this, dict, val, proc, Source{kind, name},
              [&](const BaseModifierCalc& c, const std::string& v) { return c.Check(v, player, pos); });
    };
    static const std::string none;
    bool game = Game::S::IsRunning();
    if (game) check(Game::S::Game().data->modi, "the game", none);
    if (player) {
        check(player->Modi, "player ", player->name);
        if (auto* lib = Libraries::L::b.get(); lib && lib->nations && lib->nations->GetBase(player->nation)) {
            auto& nation = player->Nation();
            check(nation.Modi, "nation ", nation.id);
        }
    }
    if (game) {
        auto& map = Game::S::Map();
        bool onMap = pos.level >= 0 && pos.level < static_cast<int>(map.levels.size()) && pos.Valid();
        if (onMap) {
            auto& terrain = map.Level(pos.level).Terrain(pos.x, pos.y, false);
            check(terrain.modi, "terrain ", terrain.id);
        }
        // A round's terrain-restricted value holds only on its terrain, like every other source.
        check(Game::S::Round().Modi(), "the round", none);
        if (onMap) {
            if (auto* imp = Libraries::Improvements::ImprovementLib().At(pos)) check(imp->modi, "improvement ", imp->id);
            if (auto* b = Game::S::Building(pos)) {
                check(b->BaseData().modi, "building ", b->BaseData().id);
                check(b->data->modi, "the building at ", pos.ToString());
            }
            if (auto* u = Game::S::Unit(pos)) check(u->data->modi, "the unit at ", pos.ToString());
        }
    }
    double r = proc * standard / 100.0 + standard + val;
    return r < 0 ? 0 : r;
}

int Modifier::CalcModi(int standard, Players::Player* player, const Tools::KVector& pos) const {
    return static_cast<int>(CalcModi(static_cast<double>(standard), player, pos));
}

int Modifier::CalcModiNotNull(int standard, Players::Player* player, const Tools::KVector& pos) const {
    return standard == 0 ? 0 : CalcModi(standard, player, pos);
}

std::pair<int, std::string> Modifier::CalcText(int standard, Players::Player* player, const Tools::KVector& pos) const {
    int v = CalcModi(standard, player, pos);
    if (v == standard) return {v, std::to_string(v)};
    return {v, Libraries::T("debugName", v, standard)};
}

int CalcModi(Players::Player* player, const std::string& id, int standard, const Tools::KVector& pos) {
    auto* lib = ModifierLibIfAny();
    if (!lib || !lib->ContainsKey(id)) return standard;
    return (*lib)[id].CalcModi(standard, player, pos);
}

void ModifiersChanged() {
    Game::MoveCostChanged();
    if (Game::S::IsRunning())
        if (auto* map = Game::S::Game().newMap.get()) map->ResetAllPathFinding();
}

namespace {

class Hook : public Game::IModifierCalc {
public:
    int CalcModi(Players::Player* player, const std::string& modi, int value, const Tools::KVector& pos) override {
        return Modifiers::CalcModi(player, modi, value, pos);
    }
    std::string CalcText(Players::Player* player, const std::string& modi, int value,
                         const Tools::KVector& pos) override {
        auto* lib = ModifierLibIfAny();
        if (lib && lib->ContainsKey(modi)) return (*lib)[modi].CalcText(value, player, pos).second;
        return std::to_string(Modifiers::CalcModi(player, modi, value, pos));
    }
};

Hook hook;
// The world asks through its hook; the sums live here.
const bool installed = (Game::ModifierHook::Set(&hook), true);

}  // namespace

}  // namespace Modifiers
