/*
 * Turns value texts such as "3", "-20%" or "3;t;hill" into a changed number. The text's second
 * part picks a calculator, which tests and parses it; Apply adds the result to one flat and one
 * percent sum, and Summed applies both to the standard at the end. CalcModi asks the sources for a
 * single field, while CalcModiLevel sums shared sources once per terrain and places element values
 * by cell, so both must keep drawing on the same sources. The level path also relies on a cached
 * list of elements with own values, which ModifiersChanged must follow when such values change.
 */
#include "rules/Modifier.h"

#include <array>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "library/ConvertHelper.h"
#include "library/Errors.h"
#include "library/L.h"
#include "library/NationRecords.h"
#include "library/SplitHelper.h"
#include "library/T.h"
#include "library/improvements/Improvement.h"
#include "library/improvements/ImprovementField.h"
#include "library/terrain/DataTerrain.h"
#include "library/terrain/TerrainMgmt.h"
#include "map/GameMap.h"
#include "map/GameMapData.h"
#include "world/BuildingMgmt.h"
#include "world/ElementUid.h"
#include "world/GameData.h"
#include "world/GameMgmt.h"
#include "world/Lib.h"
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

// An index past the last part yields an empty string, so a text that is too short fails later as
// an unknown class, terrain or number instead of reading out of bounds.
std::string Part(const std::string& data, size_t i) {
    auto parts = Tools::SplitHelper::SplitAll(data, ';');
    return i < parts.size() ? parts[i] : std::string();
}

}  // namespace

std::string BaseModifierCalc::Desc(const std::string& data) const {
    return !data.empty() && data[0] == '-' ? data : "+" + data;
}

void BaseModifierCalc::ParseModi(const std::string& data, int& val, int& proc) const {
    // The sign stays with the number: "-20%" adds -20 to proc, "3" adds 3 to val. Both are added
    // to what the caller already holds.
    if (!data.empty() && data.back() == '%')
        proc += ParseNumber(data.substr(0, data.size() - 1));
    else
        val += ParseNumber(data);
}

std::string TerrainModifierCalc::Desc(const std::string& data) const {
    std::string terrain = Part(data, 2);
    // "3;t;hill" reads as "+3 on " and the name of the terrain hill. An error raised by the lookup
    // is caught in Modifier::DescValue.
    return BaseModifierCalc::Desc(Part(data, 0)) + " on " + Libraries::Terrains::TerrainLib()[terrain].Name();
}

bool TerrainModifierCalc::Check(const std::string& data, Players::Player*, const Tools::KVector& pos) const {
    // These tests come before the map is touched, because Level is called with pos.level and needs
    // a running game and a level within range.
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
    // The key is what a value text names in its second part; "base" is also what Classes assumes
    // for a text without a semicolon. A new calculator has to be registered here to be found.
    classes.Set("base", std::move(base));
    auto t = std::make_unique<TerrainModifierCalc>();
    t->id = "t";
    classes.Set("t", std::move(t));
}

ModifierMgmt* ModifierLibIfAny() { return Libraries::L::b ? Libraries::L::b->modifiers : nullptr; }

std::string Modifier::DescValue(const std::string& value) const {
    try {
        // Either step may throw, the search for the calculator or its description, and both end in
        // the plain display below.
        return Classes(value).Desc(value);
    } catch (const std::exception&) {
        return BaseData::DescValue(value);
    }
}

const BaseModifierCalc& Modifier::Classes(const std::string& data) {
    // "5%" has no semicolon and gives "base", "5;t;hill" gives "t". A text with an empty second
    // part gives an empty key, not "base".
    std::string key = data.find(';') == std::string::npos ? "base" : Part(data, 1);
    auto* lib = ModifierLibIfAny();
    if (lib)
        if (auto* found = lib->classes.Find(key)) return **found;
    // Keeps plain values working while no modifier library is set. Other classes still raise the
    // error below in that state.
    static const BaseModifierCalc standard;
    if (!lib && key == "base") return standard;
    throw Tools::MissingMemberError("Modifier class " + key + " is missing");
}

namespace {

// A broken value is told once per source, not at every calculation.
void LogBroken(const std::string& modi, const std::string& value, const std::string& source, const std::string& why) {
    // Lives as long as the process, so a value already told stays silent in later games too, as
    // long as modifier, text and source are the same.
    static std::set<std::string> told;
    std::string key = modi + "|" + value + "|" + source;
    if (!told.insert(key).second) return;
    qe::Log::Error("Modifier " + modi + " of " + source + " has the malformed value " + value + ": " + why);
}

// Where a value comes from, put together only when a broken one is told: a sum runs for every field
// of the map when a path grid is built.
struct Source {
    const char* kind;
    // A reference, not a copy: the named string has to outlive the Source, which is why one is
    // built right at the call of Apply and not kept.
    const std::string& name;
    std::string Text() const { return kind + name; }
};

template <class CheckFn>
void Apply(const Modifier& m, const ModiDict& dict, int& val, int& proc, const Source& source, CheckFn check) {
    // A cheap way out before the lookup, as this runs per source and field.
    if (dict.empty()) return;  // most units and buildings carry none
    const std::string* v = dict.Find(m.id);
    if (!v) return;
    try {
        // Inside the try, because an unregistered class throws here and should be logged like a
        // malformed number.
        auto& calc = Modifier::Classes(*v);
        // The check comes before parsing, so a malformed number behind a failed check, say on
        // another terrain, is not logged until the check passes.
        if (!check(calc, *v)) return;
        // Parsed into locals first, so a calculator that throws halfway leaves the running sums of
        // the other sources untouched.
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

namespace {
// A source hands its dictionary to check(dict, kind, name); kind and name tell where a broken value is.

// The sources every field of one terrain shares: the game, the player, the nation, the terrain and the round.
template <class CheckFn>
void SharedSources(Players::Player* player, const Tools::KVector& pos, bool onMap, const CheckFn& check) {
    static const std::string none;
    // Without a running game only the player and the nation can contribute.
    bool game = Game::S::IsRunning();
    if (game) check(Game::S::Game().data->modi, "the game", none);
    if (player) {
        check(player->Modi, "player ", player->name);
        // The nation is looked up with GetBase first, so a player whose nation is not in the
        // library is passed over before Nation() is called.
        if (auto* lib = Libraries::L::b.get(); lib && lib->nations && lib->nations->GetBase(player->nation)) {
            auto& nation = player->Nation();
            check(nation.Modi, "nation ", nation.id);
        }
    }
    if (game) {
        // pos.level is used as an index here, so the caller must set onMap only for a position it
        // has checked against the map.
        if (onMap) {
            auto& terrain = Game::S::Map().Level(pos.level).Terrain(pos.x, pos.y, false);
            check(terrain.modi, "terrain ", terrain.id);
        }
        // A round's terrain-restricted value holds only on its terrain, like every other source.
        check(Game::S::Round().Modi(), "the round", none);
    }
}

// What stands on the field itself: its improvement, building and unit.
template <class CheckFn> void ImprovementSource(const Tools::KVector& pos, const CheckFn& check) {
    if (auto* imp = Libraries::Improvements::ImprovementLib().At(pos)) check(imp->modi, "improvement ", imp->id);
}
template <class CheckFn> void BuildingTypeSource(Buildings::BuildingInfo& b, const CheckFn& check) {
    check(b.BaseData().modi, "building ", b.BaseData().id);
}
template <class CheckFn>
void OwnSource(const Tools::KVector& pos, MapElements::MapElementInfo& e, const CheckFn& check) {
    // Leaves before ToString, so the position text is not built for the elements that carry
    // nothing.
    if (e.data->modi.empty()) return;
    check(e.data->modi, e.IsBuilding() ? "the building at " : "the unit at ", pos.ToString());
}
template <class CheckFn> void FieldSources(const Tools::KVector& pos, const CheckFn& check) {
    ImprovementSource(pos, check);
    if (auto* b = Game::S::Building(pos)) {
        BuildingTypeSource(*b, check);
        OwnSource(pos, *b, check);
    }
    // A unit contributes its own values only, unlike a building, whose type record is asked as
    // well.
    if (auto* u = Game::S::Unit(pos)) OwnSource(pos, *u, check);
}

double Summed(double standard, int val, int proc) {
    // Percentages add up and apply to the standard, not to the flat part: 10 with 50 percent and a
    // flat 3 gives 5 + 10 + 3 = 18. The result does not depend on the order of the sources. Below
    // zero it becomes 0.
    double r = proc * standard / 100.0 + standard + val;
    return r < 0 ? 0 : r;
}

// Whether any record of a library carries a value of the modifier: when none does, its elements
// need not be looked at field by field.
template <class Lib> bool AnyRecordCarries(const Lib& lib, const std::string& id) {
    for (const auto& [key, record] : lib.Data)
        if (record->modi.Find(id)) return true;
    return false;
}

// The buildings and units that carry values of their own ("modi" actions, saves): few, so a sum over a
// whole level need not look at every element. Found again when an element is made, loaded or removed,
// or when something that feeds the modifiers changed (ModifiersChanged).
struct OwnValueHolders {
    const void* unitMgmt = nullptr;
    const void* buildingMgmt = nullptr;
    long version = -1;
    int64_t lastUid = -1;
    size_t unitCount = 0, buildingCount = 0;
    std::vector<int64_t> units, buildings;
};

const OwnValueHolders& CurrentOwnValueHolders() {
    // One list shared by all callers. The returned reference stays valid, but a later call may
    // refill what it points to.
    static OwnValueHolders known;
    auto& units = Game::S::Unit();
    auto& buildings = Game::S::Building();
    // The counts notice removals and the last uid notices new elements, even when one is removed
    // and another made so that the counts match. An edited dictionary changes neither, so that
    // case rests on the version.
    const bool same = known.unitMgmt == &units && known.buildingMgmt == &buildings &&
                      known.version == Game::MoveCostVersion() && known.lastUid == MapElements::LastUid() &&
                      known.unitCount == units.Count() && known.buildingCount == buildings.Count();
    if (same) return known;
    known = {&units, &buildings, Game::MoveCostVersion(), MapElements::LastUid(), units.Count(), buildings.Count(),
             {},     {}};
    for (auto* u : units.GetAll())
        if (!u->data->modi.empty()) known.units.push_back(u->Uid());
    for (auto* b : buildings.GetAll())
        if (!b->data->modi.empty()) known.buildings.push_back(b->Uid());
    return known;
}
}  // namespace

double Modifier::CalcModi(double standard, Players::Player* player, const Tools::KVector& pos) const {
    int val = 0, proc = 0;
    auto check = [&](const ModiDict& dict, const char* kind, const std::string& name) {
        Apply(*this, dict, val, proc, Source{kind, name},
              [&](const BaseModifierCalc& c, const std::string& v) { return c.Check(v, player, pos); });
    };
    // Off the map the field's own sources are left out, but the game, player, nation and round
    // still count. Terrain-bound values then fail their own check.
    bool onMap = false;
    if (Game::S::IsRunning()) {
        auto& map = Game::S::Map();
        onMap = pos.level >= 0 && pos.level < static_cast<int>(map.levels.size()) && pos.Valid();
    }
    SharedSources(player, pos, onMap, check);
    if (onMap) FieldSources(pos, check);
    return Summed(standard, val, proc);
}

// Needs a running game, since the map is fetched at once; the free CalcModiLevel tests for that.
// The passes below collect element values by cell first, then walk the fields column by column and
// join them with the shared sums.
void Modifier::CalcModiLevel(Players::Player* player, int level, std::vector<int>& values) const {
    auto& map = Game::S::Map();
    const int w = map.width, h = map.height;
    const bool whole = level >= 0 && level < static_cast<int>(map.levels.size()) &&
                       values.size() == static_cast<size_t>(w) * h && map.Level(level).Width() == w &&
                       map.Level(level).Height() == h;
    // The fast path indexes by cell without further tests, so it needs a valid level and sizes
    // that agree exactly. Otherwise each nonzero field is worked out singly, stopping at the end
    // of values.
    if (!whole) {
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h && static_cast<size_t>(x) * h + y < values.size(); ++y)
                if (int& v = values[static_cast<size_t>(x) * h + y]; v != 0) v = CalcModi(v, player, {x, y, level});
        return;
    }
    struct Sum {
        int val = 0, proc = 0;
    };
    auto checkAt = [&](const Tools::KVector& pos, Sum& sum) {
        // The position is copied into the returned check, but sum is held by reference and has to
        // outlive it.
        return [&, pos](const ModiDict& dict, const char* kind, const std::string& name) {
            Apply(*this, dict, sum.val, sum.proc, Source{kind, name},
                  [&](const BaseModifierCalc& c, const std::string& t) { return c.Check(t, player, pos); });
        };
    };
    const size_t cells = values.size();
    auto cellOf = [&](const Tools::KVector& p) -> std::optional<size_t> {
        // Elements on other levels or outside the grid have no cell. With a height of 100, field
        // (3, 7) is cell 307.
        if (p.level != level || p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) return std::nullopt;
        return static_cast<size_t>(p.x) * h + p.y;
    };

    // What the buildings and units add: the values of their own from the few that carry any, and
    // the values of their types only when a building type carries this modifier at all.
    std::vector<std::pair<size_t, Sum>> added;
    auto add = [&](const Tools::KVector& p, auto&& sources) {
        auto c = cellOf(p);
        if (!c) return;
        Sum sum;
        sources(checkAt(p, sum));
        if (sum.val != 0 || sum.proc != 0) added.emplace_back(*c, sum);
    };
    const OwnValueHolders& holders = CurrentOwnValueHolders();
    // An element counts only if the lookup by field returns this very one, because that lookup is
    // what FieldSources uses for a single field.
    for (int64_t uid : holders.buildings)
        if (auto* b = Game::S::Building().ByUid(uid); b && Game::S::Building(b->Pos()) == b)
            add(b->Pos(), [&](const auto& check) { OwnSource(b->Pos(), *b, check); });
    for (int64_t uid : holders.units)
        if (auto* u = Game::S::Unit().ByUid(uid); u && Game::S::Unit(u->Pos()) == u)
            add(u->Pos(), [&](const auto& check) { OwnSource(u->Pos(), *u, check); });
    // Walks the buildings only if some type record has this modifier, as the pass would add
    // nothing otherwise.
    if (AnyRecordCarries(Game::Lib::Buildings(), id))
        Game::S::Building().ForEachAt([&](const Tools::KVector& p, Buildings::BuildingInfo* b) {
            add(p, [&](const auto& check) { BuildingTypeSource(*b, check); });
        });
    // Stays empty when no element adds anything, which spares the allocation and serves as the
    // test in the loop below.
    std::vector<Sum> extra;
    if (!added.empty()) {
        extra.resize(cells);
        // A cell can appear several times, for instance for a building's own values and those of
        // its type, hence the addition.
        for (const auto& [c, sum] : added) {
            extra[c].val += sum.val;
            extra[c].proc += sum.proc;
        }
    }

    // The shared sources only depend on the field through its terrain: summed once per tile number.
    std::vector<int> tiles(static_cast<size_t>(h));  // of one column
    // An empty slot means the tile number has not been met yet. Sharing holds because the
    // calculators here look at nothing of the position but its terrain; one that tested anything
    // else about the field would get the first field's answer for all fields with that tile.
    std::array<std::optional<Sum>, Libraries::Terrains::TerrainMgmt::Slots> shared;
    auto& improvements = Libraries::Improvements::ImprovementLib();
    const bool improved = AnyRecordCarries(improvements, id);
    for (int x = 0; x < w; ++x) {
        const size_t column = static_cast<size_t>(x) * h;
        const auto* stored = improved ? Libraries::Improvements::Field().Column(level, x, h) : nullptr;
        // Passes false like the single-field terrain lookups, so both ways see the same terrain.
        map.Level(level).TopTiles(false, x, tiles.data());
        for (int y = 0; y < h; ++y) {
            const size_t i = column + y;
            int& v = values[i];
            // Zero is skipped even if a flat value applies, as in CalcModiNotNull; CalcModi would
            // turn 0 with a flat 2 into 2.
            if (v == 0) continue;
            const Tools::KVector pos(x, y, level);
            // A negative tile number becomes a huge one through the cast and so also lands in the
            // branch for unknown terrain.
            const size_t tile = static_cast<size_t>(tiles[static_cast<size_t>(y)]);
            Sum sum;
            if (tile >= shared.size()) {
                SharedSources(player, pos, true, checkAt(pos, sum));  // no such terrain: told as a field would
            } else {
                if (!shared[tile]) {
                    Sum first;
                    SharedSources(player, pos, true, checkAt(pos, first));
                    shared[tile] = first;
                }
                sum = *shared[tile];
            }
            if (!extra.empty()) {
                sum.val += extra[i].val;
                sum.proc += extra[i].proc;
            }
            // The stored column answers directly where there is one; without it the library is
            // asked for the field. Either way the record is looked up only where an improvement
            // exists.
            if (improved && (stored ? stored[y] != 0 : improvements.Has(pos)))
                ImprovementSource(pos, checkAt(pos, sum));
            // A negative standard goes through Summed even with no modifier, because CalcModi
            // would raise it to 0 as well. The cast cuts the fraction: 7 with 25 percent is 8.75
            // and becomes 8.
            if (sum.val != 0 || sum.proc != 0 || v < 0) v = static_cast<int>(Summed(v, sum.val, sum.proc));
        }
    }
}

int Modifier::CalcModi(int standard, Players::Player* player, const Tools::KVector& pos) const {
    // The cast to double selects the other overload; without it this method would call itself.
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

void CalcModiLevel(Players::Player* player, const std::string& id, int level, std::vector<int>& values) {
    auto* lib = ModifierLibIfAny();
    // The library may lack the modifier, and then the values stay as they came. The running game
    // is tested because the method reads the map straight away.
    if (!lib || !lib->ContainsKey(id) || !Game::S::IsRunning()) return;
    (*lib)[id].CalcModiLevel(player, level, values);
}

// Call this after changing a dictionary that modifiers read. Besides the path caches it concerns
// the list in CurrentOwnValueHolders, which compares the move cost version.
void ModifiersChanged() {
    Game::MoveCostChanged();
    if (Game::S::IsRunning())
        if (auto* map = Game::S::Game().newMap.get()) map->ResetAllPathFinding();
}

int ModifierCalc::CalcModi(Players::Player* player, const std::string& modi, int value, const Tools::KVector& pos) {
    // The namespace has to be spelled out: unqualified, the name would find this method and
    // recurse without end.
    return Modifiers::CalcModi(player, modi, value, pos);
}

void ModifierCalc::CalcModiLevel(Players::Player* player, const std::string& modi, int level,
                                 std::vector<int>& values) {
    Modifiers::CalcModiLevel(player, modi, level, values);
}

std::string ModifierCalc::CalcText(Players::Player* player, const std::string& modi, int value,
                                   const Tools::KVector& pos) {
    auto* lib = ModifierLibIfAny();
    // Only the text is wanted here. A modifier missing from the library leaves the plain number
    // from the line below.
    if (lib && lib->ContainsKey(modi)) return (*lib)[modi].CalcText(value, player, pos).second;
    return std::to_string(Modifiers::CalcModi(player, modi, value, pos));
}

}  // namespace Modifiers
