/*
 * Checks the cells read from the game's data tables and logs what would fail later: names that
 * refer to nothing, numbers out of range, malformed settings and requirements, loops, and pictures
 * or maps that cannot be loaded. CheckReferences first takes the cells one by one, through a table
 * of reference rules and then through value rules, and afterwards runs the passes that need whole
 * records. The lookups go to the global libraries, so these must be filled from the same cells
 * before the check; with a library absent, the table's lookups call its names unknown. Findings go
 * only to the log, placed by the cell put into the shared read context. CheckedColumns separately
 * lists checked columns with a sample value for each.
 */
#include "rules/DataReferences.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "library/ConvertHelper.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/NationRecords.h"
#include "library/Option.h"
#include "library/SplitHelper.h"
#include "library/TextHelper.h"
#include "library/terrain/DataTerrain.h"
#include "library/terrain/TerrainMgmt.h"
#include "rules/Modifier.h"
#include "rules/reqs/OLib.h"

namespace Rules {

namespace {

using Libraries::ReadCell;
using Libraries::ReadContext;
using Values = std::vector<std::string>;

// --- what a cell names --------------------------------------------------------------------------

std::string Before(const std::string& s, char c) { return s.substr(0, s.find(c)); }
// Gives empty text when the character is absent, whereas Before then gives the whole text: for
// "destroy" and '=' Before yields "destroy" and After yields "". Both cut at the first match, so
// After("a=b=c", '=') is "b=c".
std::string After(const std::string& s, char c) {
    auto at = s.find(c);
    return at == std::string::npos ? std::string() : s.substr(at + 1);
}
// Empty pieces are dropped, so "a;;b" gives a and b. Positions are lost by this; code that cares
// which piece comes first or how many there are calls SplitAll itself.
Values Parts(const std::string& s, char c) {
    Values out;
    for (auto& p : Tools::SplitHelper::SplitAll(s, c))
        if (!p.empty()) out.push_back(p);
    return out;
}

// This and the functions below are the take step of a table row: they turn a cell into the names
// to look up. An empty value still yields one entry here, so it is looked up like another name.
Values Whole(const ReadCell& c) { return {c.value}; }
// For cells of the form name=setting: "gold=5-20;30%" gives "gold".
Values KeyEq(const ReadCell& c) { return {Before(c.value, '=')}; }
// For cells of the form name:amount: "wood:2" gives "wood".
Values KeyColon(const ReadCell& c) { return {Before(c.value, ':')}; }
// For tables whose column heading is itself a name, as in the map generations, where a heading is
// looked up as a terrain.
Values Header(const ReadCell& c) { return {c.column}; }
// "upgrade=warrior;scout": the ids of the setting.
Values SettingIds(const ReadCell& c) { return Parts(After(c.value, '='), ';'); }
// "improvement=farmland:kill": the id before the options.
Values SettingFirstId(const ReadCell& c) { return {Before(After(c.value, '='), ':')}; }
// "produce=turn;gold:1;fish:2": the resources.
Values SettingAmounts(const ReadCell& c) {
    // The colon tells an amount from the leading word: "produce=turn;gold:1;fish:2" splits into
    // "turn", "gold:1" and "fish:2", and only gold and fish are returned.
    Values out;
    for (auto& part : Parts(After(c.value, '='), ';'))
        if (part.find(':') != std::string::npos) out.push_back(Before(part, ':'));
    return out;
}
// "terraform=forest:remove;swamp:grass": the terrains on both sides, "remove" being no terrain.
Values SettingTerrainPairs(const ReadCell& c) {
    // For "forest:remove;swamp:grass" the result is forest, swamp and grass. A part without a
    // colon gives only its left side here; its wrong shape is reported by CheckActionSetting.
    Values out;
    for (auto& part : Parts(After(c.value, '='), ';')) {
        out.push_back(Before(part, ':'));
        std::string to = After(part, ':');
        if (!to.empty() && to != "remove") out.push_back(to);
    }
    return out;
}

// "buildTime=-50%;t;forest": the calculator, and the terrain of the terrain calculator.
Values ModiClass(const ReadCell& c) {
    // Split with SplitAll because the position counts: "-50%;t;forest" has the calculator "t" at
    // index 1. A plain value such as "view=1" has a single part and names no calculator, so
    // nothing is looked up.
    auto parts = Tools::SplitHelper::SplitAll(After(c.value, '='), ';');
    return parts.size() > 1 ? Values{parts[1]} : Values{};
}
// The third part is a terrain only under the calculator "t"; under another one it may mean
// something else and is left alone.
Values ModiTerrain(const ReadCell& c) {
    auto parts = Tools::SplitHelper::SplitAll(After(c.value, '='), ';');
    return parts.size() > 2 && parts[1] == "t" ? Values{parts[2]} : Values{};
}

// --- what a name may refer to -------------------------------------------------------------------

struct Target {
    std::string name;  // as the error line names it
    // Answers whether the value names something real. It runs at each check, so the static table
    // that holds the targets keeps no answer from an earlier state of the libraries.
    std::function<bool(const std::string& value, const ReadCell& cell)> exists;
};

// Looks in the game's libraries first and in the system's second, so an id present in both
// resolves to the game's. Null means that neither has it. Lib takes null as "the name is unknown",
// while the later checks that test the pointer first skip their lookup instead.
Libraries::IRead* Mgmt(const std::string& id) {
    if (Libraries::L::b)
        if (auto* m = Libraries::L::b->mgmts.Find(id)) return m->get();
    if (Libraries::LSys::tem)
        if (auto* m = Libraries::LSys::tem->mgmts.Find(id)) return m->get();
    return nullptr;
}

// Captures the library's id and not a pointer, because the table is built once while the library
// is looked up anew for every value.
Target Lib(const std::string& id) {
    return {id, [id](const std::string& v, const ReadCell&) {
                auto* m = Mgmt(id);
                return m && m->GetBase(v) != nullptr;
            }};
}

// For names that must have code behind them. The registry argument picks one registry out of
// LClass and returns it by reference, so asking for a name copies nothing. Before LClass exists no
// name counts as known.
template <class Get> Target Code(const std::string& name, Get registry) {
    return {name, [registry](const std::string& v, const ReadCell&) {
                return Libraries::LClass::s && registry(*Libraries::LClass::s).Contains(v);
            }};
}

// Resolving walks the folders of the path (links included) and a sheet's description is a file: the
// check asks for the same ones many times. Both are kept for one check.
std::map<std::string, bool> knownResources;
std::map<std::string, std::set<std::string>> sheetSprites;  // by description path; empty: none

bool Resource(const std::string& path, const std::vector<std::string>& exts) {
    if (path.empty()) return false;
    auto& known = knownResources;
    // The extensions are part of the key, since the same path may resolve with one set and not
    // with another: "Sound/horn" becomes "Sound/horn\n.ogg\n.wav". Failures are kept as well, so a
    // picture that is not there costs one search however many cells name it.
    std::string key = path;
    for (auto& e : exts) key += "\n" + e;
    auto it = known.find(key);
    if (it == known.end()) it = known.emplace(key, qe::Resources::Resolve(path, exts).has_value()).first;
    return it->second;
}

// A sheet holds the sprite when its description has a line "name x y w h".
bool SheetHas(const std::string& sheet, const std::string& sprite) {
    auto& sprites = sheetSprites;
    // The sheet is tried as written and then under Icons/. The second place is also tried when the
    // first description exists but does not list the sprite.
    for (const std::string& s : {sheet, "Icons/" + sheet}) {
        auto txt = qe::Resources::Resolve(s + ".txt", {});
        if (!txt) continue;
        auto [it, fresh] = sprites.try_emplace(txt->string());
        // Only a description seen for the first time is read. Without a picture beside it the set
        // stays empty, so its sprites count as absent, and the empty entry keeps the file from
        // being opened again.
        if (fresh && Resource(s + ".png", {}))
            if (auto text = qe::Files::ReadText(*txt))
                for (auto& line : Tools::SplitHelper::SplitAll(*text, '\n')) it->second.insert(Before(line, ' '));
        if (it->second.count(sprite)) return true;
    }
    return false;
}

// An icon key as the sprite loader reads it: an icon record's id, "!" + picture, "!" + sheet ":" sprite.
bool Picture(const std::string& key) {
    std::string path = key;
    auto* icons = Libraries::LSys::tem ? Libraries::LSys::tem->icons : nullptr;
    // A record id is swapped for the picture the record holds, once: that picture has to be in the
    // "!" form itself, since it is not looked up as a record again.
    if (icons && icons->ContainsKey(key)) path = (*icons)[key].Icon;
    // What is neither an icon record nor marked with "!" is no picture. "!Units/light:gesture_1"
    // loses the mark and splits into the sheet "Units/light" and the sprite "gesture_1"; without a
    // colon the rest is the path of a .png file.
    if (path.empty() || path[0] != '!') return false;
    path.erase(0, 1);
    if (path.find(':') != std::string::npos) return SheetHas(Before(path, ':'), After(path, ':'));
    return Resource(path, {".png"});
}

Target Icon() {
    return {"icon", [](const std::string& v, const ReadCell&) { return Picture(v); }};
}

Target Sound() {
    return {"sound", [](const std::string& v, const ReadCell&) { return Resource("Sound/" + v, {".ogg", ".wav"}); }};
}

// The calculator classes live in the modifier library, which is asked for at each check; while
// there is none, every calculator named counts as unknown.
Target ModifierCalculator() {
    return {"modifier calculator", [](const std::string& v, const ReadCell&) {
                auto* lib = Modifiers::ModifierLibIfAny();
                return lib && lib->classes.Contains(v);
            }};
}

// A start option runs its hook when the game starts; without one it does nothing.
Target StartOptionRun() {
    return {"option run", [](const std::string& v, const ReadCell&) {
                auto* options = Libraries::LSys::tem ? Libraries::LSys::tem->options : nullptr;
                // Only an option that has a record and "start" somewhere in its category needs a
                // hook. The other cases answer true, so the "option run" error appears for start
                // options alone. The category is searched for the text, so "start" need not be the
                // whole of it.
                if (!options || !options->ContainsKey(v)) return true;
                if ((*options)[v].category.find("start") == std::string::npos) return true;
                return Libraries::LClass::s && Libraries::LClass::s->optionRuns.Contains(v);
            }};
}

// --- the table ----------------------------------------------------------------------------------

// The libraries whose "modi" cells are modifier values (a fight modifier's is a number).
const char* const kModi = "terrain,nation,resource,round,improvement,building,unit";

// One rule: which cells it applies to, how to get names out of them and what those names must
// refer to. Matches reads the first three fields, take produces the names and target judges them.
struct Ref {
    std::string library;  // "*": every library; else one or more ids joined by ","
    std::string column;   // "*": every column the library does not read itself (map generations)
    // Needed because an action cell's meaning hangs on its key: the same column holds buildings
    // after "upgrade" and resources after "produce".
    std::string action;   // for "action" cells: the action key whose setting is meant; "" the key itself
    // A plain function pointer is enough, as the take functions keep no state.
    Values (*take)(const ReadCell&);
    Target target;
};

// Rows do not exclude each other: CheckReferences applies every one that matches. A unit's modi
// cell "buildTime=-50%;t;forest" passes through three rows, which look up buildTime as a modifier,
// t as a calculator and forest as a terrain. A new column that names something usually needs only
// a new row here.
const std::vector<Ref>& Table() {
    using Libraries::LClass;
    static const std::vector<Ref> table = {
        {"*", "icon", "", Whole, Icon()},
        {"*", "sound", "", Whole, Sound()},
        // An action the game lacks is reported by the reading, which cannot make it.
        {"building", "action", "upgrade", SettingIds, Lib("building")},
        {"unit", "action", "upgrade", SettingIds, Lib("unit")},
        {"*", "action", "produce", SettingAmounts, Lib("resource")},
        {"*", "action", "improvement", SettingFirstId, Lib("improvement")},
        {"*", "action", "terraform", SettingTerrainPairs, Lib("terrain")},
        {"terrain", "winter", "", Whole, Lib("terrain")},
        {"terrain", "movement", "", KeyEq, Lib("movement")},
        {"terrain", "res", "", KeyEq, Lib("resource")},
        {kModi, "modi", "", KeyEq, Lib("modifier")},
        {kModi, "modi", "", ModiClass, ModifierCalculator()},
        {kModi, "modi", "", ModiTerrain, Lib("terrain")},
        {"nation", "terrain", "", Whole, Lib("terrain")},
        {"nation", "element", "", Whole, Lib("element")},
        {"nation", "townNameGenerator", "", Whole,
         Code(
             "name generator", [](LClass & l) -> auto& { return l._nameGenerators; })},
        {"element", "townhall", "", Whole, Lib("building")},
        {"research", "element", "", Whole, Lib("element")},
        {"resource", "overlay", "", KeyEq, Icon()},
        {"usage", "id", "", Whole, Lib("resource")},
        {"building", "cost", "", KeyColon, Lib("resource")},
        {"unit", "cost", "", KeyColon, Lib("resource")},
        {"building", "winter", "", Whole, Icon()},
        {"unit", "movement", "", Whole, Lib("movement")},
        {"unit", "animation", "", Whole, Icon()},
        {"craft", "craft", "", KeyColon, Lib("resource")},
        {"coat", "flag", "", Whole, Icon()},
        {"coat", "icon16", "", Whole, Icon()},
        {"coat", "flag16", "", Whole, Icon()},
        {"spell", "animation", "", Whole, Lib("animation")},
        {"action", "animation", "", Whole, Lib("animation")},
        {"gamebutton", "id", "", Whole,
         Code(
             "game button code", [](LClass & l) -> auto& { return l._gameButtonRuns; })},
        {"overlay", "id", "", Whole,
         Code(
             "overlay code", [](LClass & l) -> auto& { return l.overlaysRuns; })},
        {"scenario", "id", "", Whole,
         Code(
             "scenario script", [](LClass & l) -> auto& { return l.scenarioRuns; })},
        {"scenario", "map", "", Whole, Lib("map")},
        {"option", "id", "", Whole, StartOptionRun()},
        {"mapgeneration", "generator", "", Whole,
         Code(
             "map generator", [](LClass & l) -> auto& { return l.mapGenerators; })},
        {"mapgeneration", "*", "", Header, Lib("terrain")},
        {"mapgeneration", "*", "", Whole, Lib("terrain")},
    };
    return table;
}

// The columns every library reads itself, and the map generation's own.
bool OwnColumn(const std::string& column) {
    // Only rows with the column "*" consult this set. A new column of the map generations that is
    // not a terrain has to be added, or its heading and its values are looked up as terrains.
    static const std::set<std::string> own = {"id",   "icon", "sound",     "hidden", "category",
                                              "desc", "req",  "generator", "name"};
    return own.count(column) > 0;
}

// True when library, column and, if the row asks for one, action key all fit. The library field
// may list several ids, so it is split and compared whole: "unit" fits "building,unit" but not
// "units".
bool Matches(const Ref& ref, const ReadCell& cell) {
    if (ref.library != "*") {
        auto libs = Tools::SplitHelper::SplitAll(ref.library, ',');
        if (std::find(libs.begin(), libs.end(), cell.library) == libs.end()) return false;
    }
    if (ref.column == "*") {
        if (OwnColumn(cell.column)) return false;
    } else if (ref.column != cell.column) {
        return false;
    }
    // "upgrade=warrior;scout" has the key "upgrade" and fits only rows for that action, or rows
    // that name no action.
    if (!ref.action.empty() && Before(cell.value, '=') != ref.action) return false;
    return true;
}

// --- error lines --------------------------------------------------------------------------------

// Puts the cell in the read context for a scope: whatever is logged meanwhile (the game's own parsers
// included) names the cell's file, line, record and column.
class CellScope {
  public:
    // The context is shared static state, which is why it is set just before something is logged
    // and cleared straight after.
    explicit CellScope(const ReadCell& cell) {
        ReadContext::file = cell.file;
        ReadContext::line = cell.line;
        ReadContext::library = cell.library;
        ReadContext::id = cell.id;
        ReadContext::column = cell.column;
    }
    // Clears the context instead of bringing back an earlier one, so scopes must not be nested:
    // after an inner one ends, the outer cell's place is gone from later lines. Code running
    // inside a scope therefore logs through qe::Log directly and does not call Report.
    ~CellScope() { ReadContext::Clear(); }
    // A copy would clear the context when it is destroyed, while the first scope still needs it.
    CellScope(const CellScope&) = delete;
    CellScope& operator=(const CellScope&) = delete;
};

// Logs "<file>:<line>: <library> <id> column <column>: <text>" for the cell.
void Report(const ReadCell& cell, const std::string& text) {
    // The scope has to outlive the call below, since the logger takes file, line and column from
    // the context.
    CellScope scope(cell);
    qe::Log::Error(text);
}

// For a value the game can still work with but that probably means something else, such as an
// improvement setting that ends in an unknown word.
void Warn(const ReadCell& cell, const std::string& text) {
    CellScope scope(cell);
    qe::Log::Warning(text);
}

// Gives one wording to every failed lookup, for instance: unknown terrain 'swamp'.
void Unknown(const ReadCell& cell, const std::string& what, const std::string& value) {
    Report(cell, "unknown " + what + " '" + value + "'");
}

bool IsInt(const std::string& s) { return Tools::ConvertHelper::ParseInt(s).has_value(); }

// --- values the game parses later ------------------------------------------------------------

// The largest count a record may hold: hit and action points are summed as floats at game start and
// turned back into ints, which stays exact and in range far beyond this.
constexpr int kMaxCount = Libraries::MaxRecordNumber;

// Bounds for one numeric column. The upper bound is not part of the rule; CheckValue supplies it.
struct CountRule {
    const char* library;
    const char* column;
    int min;  // the smallest value the game plays with
};

// Columns the game turns into counts: a value outside min..kMaxCount fails or misbehaves (a negative
// hit point total, damage drawn from an empty range, a slider with no room).
const std::vector<CountRule>& Counts() {
    // A minimum of -kMaxCount marks columns where negative numbers have a use, with the same limit
    // on both sides. CheckedColumns goes through this table too, so a row added here also appears
    // there with a sample.
    static const std::vector<CountRule> counts = {
        {"building", "buildtime", 0},
        {"building", "visible", 0},
        {"building", "hp", 0},
        {"building", "ap", 0},
        {"building", "atk", 0},
        {"building", "def", 0},
        {"building", "worker", -kMaxCount},
        {"building", "width", 0},
        {"building", "height", 0},
        {"unit", "buildtime", 0},
        {"unit", "visible", 0},
        {"unit", "hp", 0},
        {"unit", "ap", 0},
        {"unit", "atk", 0},
        {"unit", "def", 0},
        {"unit", "dammin", 0},
        {"unit", "dammax", 0},
        {"nation", "maxelement", 0},
        {"movement", "def", 0},
        {"terrain", "tile", -1},
        {"spell", "difficult", -kMaxCount},
        {"spell", "cost", 0},
        {"action", "cost", 0},
        {"animation", "speed", 1},
        {"animation", "repeat", 0},
        {"usage", "factor", -kMaxCount},
        {"fightmodi", "modi", -kMaxCount},
    };
    return counts;
}

// A count in range, or why not; a text that is no number was reported while reading.
// The decimal amounts of resources and usages: hit and action points a resource adds per unit of
// cost, its price and weight, a usage's rate. Summed into counts, so they must fit as well.
struct AmountRule {
    const char* library;
    const char* column;
    // The smallest amount allowed; the upper limit is kMaxCount for all of these columns.
    double min;
};
const std::vector<AmountRule>& Amounts() {
    // The usage rate is the only one that may be negative, since a usage can use a resource up.
    // These rows also feed CheckedColumns.
    static const std::vector<AmountRule> amounts = {
        {"resource", "price", 0}, {"resource", "weight", 0},     {"resource", "hp", 0},
        {"resource", "ap", 0},    {"usage", "rate", -kMaxCount},
    };
    return amounts;
}

// Both bounds are allowed values. An empty result means there is nothing to report, which includes
// text that is no number, so callers whose text has not been parsed before ask IsInt first. The
// result starts with the quoted value and is made to follow a phrase: "the cost " and "'-3' is
// below 0".
std::string CountWhy(const std::string& text, int min, int max = kMaxCount) {
    auto v = Tools::ConvertHelper::ParseInt(text);
    if (!v) return "";
    if (*v < min) return "'" + text + "' is below " + std::to_string(min);
    if (*v > max) return "'" + text + "' is above " + std::to_string(max) + ", more than the game counts";
    return "";
}

// Runs a parser of the game on the cell: what it logs names the cell, and what it throws is the
// cell's error.
template <class F> void GameParse(const ReadCell& cell, F parse) {
    // Set up outside the try block, so the context still holds when the handler logs; inside it,
    // the scope would be destroyed before the handler runs.
    CellScope scope(cell);
    try {
        parse();
    } catch (const std::exception& e) {
        qe::Log::Error(e.what());
    }
}

// "gold=5-20;30%": the deposit as the map generation reads it when a game starts.
void CheckDeposit(const ReadCell& cell) {
    auto at = cell.value.find('=');
    if (at == std::string::npos) return;  // reported while reading
    std::string res = cell.value.substr(0, at), entry = cell.value.substr(at + 1);
    // A scratch terrain holding just this one deposit lets the game's own functions parse the
    // entry without touching the loaded record. It carries the id so that the parser sees the same
    // terrain name.
    Libraries::Terrains::DataTerrain t;
    t.id = cell.id;
    t.res.Set(res, entry);
    GameParse(cell, [&] {
        auto [lo, hi] = t.ResRange(res);
        // A number that does not parse was logged by the game's reading just now.
        std::string range = Before(entry, ';');
        // Searching from the second character keeps a leading minus from being taken for the range
        // dash: "-5-20" splits into "-5" and "20". A single number has no dash; then both
        // substrings below are the whole text, as npos + 1 wraps to 0, and "7" is simply tested
        // twice.
        size_t dash = range.find('-', 1);
        if (!IsInt(range.substr(0, dash)) || !IsInt(range.substr(dash + 1))) return;
        // One finding at most for the amounts, the gravest first. Swapped bounds only give a
        // warning. The chance below is judged on its own, so an entry can have a finding for each.
        if (lo < 0 || hi < 0)
            qe::Log::Error("the deposit " + res + " '" + entry + "' has a negative amount");
        else if (lo > kMaxCount || hi > kMaxCount)
            qe::Log::Error("the deposit " + res + " '" + entry + "' is more than the game counts (" +
                           std::to_string(kMaxCount) + ")");
        else if (lo > hi)
            qe::Log::Warning("the deposit " + res + " '" + entry + "' has its larger amount first");
        // Asked first because the chance is optional: "5-20" has none, "5-20;30%" has one. Both 0
        // and 100 are allowed.
        if (t.HasChancePart(res)) {
            int chance = t.ResChance(res);
            if (chance < 0 || chance > 100)
                qe::Log::Error("the deposit " + res + " '" + entry + "' has a chance outside 0-100%");
        }
    });
}

// A modifier value as the rules sum it: "2", "-50%", "1;t;forest".
void CheckModiValue(const ReadCell& cell, const std::string& key, const std::string& value) {
    // Throwing is the way out of the lambda here: GameParse turns the exception into an error line
    // for the cell, so the first problem found ends the check of this value.
    GameParse(cell, [&] {
        if (value.empty()) throw Tools::FormatError("the modifier " + key + " has no value");
        int val = 0, proc = 0;
        // The value picks its own calculator, which then parses it into the two sums, so the check
        // follows the same path as the rules. Both sums are limited in either direction.
        Modifiers::Modifier::Classes(value).ParseModi(value, val, proc);
        if (std::abs(val) > kMaxCount || std::abs(proc) > kMaxCount)
            throw Tools::FormatError("the modifier " + key + " '" + value + "' is more than the game counts (" +
                                     std::to_string(kMaxCount) + ")");
        // The terrain calculator needs exactly three parts, the last not empty: "1;t;forest"
        // passes, "1;t" does not. Whether forest exists is not asked here.
        auto parts = Tools::SplitHelper::SplitAll(value, ';');
        if (parts.size() > 1 && parts[1] == "t" && (parts.size() != 3 || parts[2].empty()))
            throw Tools::FormatError("the modifier " + key + " '" + value + "' needs value;t;terrain");
    });
}

// "walk=2": a move cost; below 0 a unit would gain action points by walking.
void CheckMoveCost(const ReadCell& cell) {
    // "walk=2" is judged by its "2"; 0 is allowed. The name before '=' is looked up by the table.
    std::string why = CountWhy(After(cell.value, '='), 0);
    if (!why.empty()) Report(cell, "the move cost " + why);
}

// The settings the actions read when they run.
void CheckActionSetting(const ReadCell& cell) {
    // Checks the shape of a setting, one branch for each action key; a key without a branch
    // passes. Names after upgrade, improvement, terraform and produce are looked up by the table,
    // while those after modi and gameButton are looked up here, so a new action needs its lookup
    // in one of the two places.
    std::string key = Before(cell.value, '='), sett = After(cell.value, '=');
    if (key == "modi") {
        auto items = Parts(sett, ';');
        if (items.empty()) Report(cell, "the action modi names no modifier");
        for (auto& item : items) {
            auto parts = Tools::SplitHelper::SplitAll(item, ':');
            if (parts.size() != 2 || parts[0].empty()) {
                Report(cell, "the action modi needs modifier:value, not '" + item + "'");
                continue;
            }
            // An unknown modifier is reported once and its value is not parsed. Without a modifier
            // library the name cannot be judged, but the value still is.
            auto* m = Mgmt("modifier");
            if (m && !m->GetBase(parts[0]))
                Unknown(cell, "modifier", parts[0]);
            else
                CheckModiValue(cell, parts[0], parts[1]);
        }
    } else if (key == "stat") {
        // The error text below repeats these names, so a new stat has to go into both.
        static const std::set<std::string> stats = {"ap", "apMax", "hp", "hpMax", "atk", "def"};
        auto items = Parts(sett, ';');
        if (items.empty()) Report(cell, "the action stat names no stat");
        for (auto& item : items) {
            auto parts = Tools::SplitHelper::SplitAll(item, ':');
            if (parts.size() != 2 || !stats.count(parts[0]))
                Report(cell, "the action stat needs one of ap, apMax, hp, hpMax, atk, def, ':' and an amount, not '" +
                                 item + "'");
            else if (!IsInt(parts[1]))
                Report(cell, "the action stat has no whole amount in '" + item + "'");
            else if (std::string why = CountWhy(parts[1], -kMaxCount); !why.empty())
                Report(cell, "the action stat " + why);
        }
    } else if (key == "gameButton") {
        // The whole setting is one button id, with no list and no amount. The lookup is skipped
        // when there is no button library.
        auto* m = Mgmt("gamebutton");
        if (sett.empty())
            Report(cell, "the action gameButton names no game button");
        else if (m && !m->GetBase(sett))
            Unknown(cell, "gamebutton", sett);
    } else if ((key == "destroy" || key == "townEvolve") && !sett.empty()) {
        // destroy=N: after N rounds; townEvolve=N: N town levels.
        if (!IsInt(sett))
            Report(cell, "the action " + key + " needs a whole number, not '" + sett + "'");
        else if (std::string why = CountWhy(sett, 0); !why.empty())
            Report(cell, "the action " + key + " " + why);
    } else if (key == "upgrade") {
        if (Parts(sett, ';').empty()) Report(cell, "the action upgrade names nothing to upgrade to");
    } else if (key == "improvement") {
        // The action needs both parts, as in "way:kill". An ending other than kill or keep is only
        // a warning, while a wrong number of parts or an empty name is an error.
        auto parts = Tools::SplitHelper::SplitAll(sett, ':');
        if (parts.size() != 2 || parts[0].empty())
            Report(cell, "the action improvement needs an improvement, ':' and kill or keep, not '" + sett + "'");
        else if (parts[1] != "kill" && parts[1] != "keep")
            Warn(cell,
                 "the action improvement ends in '" + parts[1] + "', which keeps the builder; write kill or keep");
    } else if (key == "terraform") {
        // Both sides of each pair must be filled; "remove" on the right is a valid side like a
        // terrain name.
        auto items = Parts(sett, ';');
        if (items.empty()) Report(cell, "the action terraform names no terrain");
        for (auto& item : items)
            if (Tools::SplitHelper::SplitAll(item, ':').size() != 2 || Before(item, ':').empty() ||
                After(item, ':').empty())
                Report(cell, "the action terraform needs terrain:terrain or terrain:remove, not '" + item + "'");
    } else if (key == "produce") {
        // Split with empty pieces kept, as the first position has a fixed meaning:
        // "produce=gold:1" is reported because it starts with "gold:1" where once or turn belongs.
        auto items = Tools::SplitHelper::SplitAll(sett, ';');
        if (items.empty() || (items[0] != "once" && items[0] != "turn"))
            Report(cell, "the action produce starts with once or turn, not '" + (items.empty() ? "" : items[0]) + "'");
        // Starts after the once or turn word. Amounts may be negative, down to -kMaxCount, so an
        // action can also take resources.
        for (size_t i = 1; i < items.size(); ++i) {
            auto parts = Tools::SplitHelper::SplitAll(items[i], ':');
            if (parts.size() != 2 || parts[0].empty() || !IsInt(parts[1]))
                Report(cell, "the action produce needs resource:amount, not '" + items[i] + "'");
            else if (std::string why = CountWhy(parts[1], -kMaxCount); !why.empty())
                Report(cell, "the action produce " + why);
        }
    }
}

// An option's standard is a value its type can hold, and a scale has a range.
void CheckOption(const Libraries::Option& o, const ReadCell& cell) {
    if (o.type == "bool" || o.type == "text") {
    } else if (o.type.rfind("scale", 0) == 0) {
        // "scale=5;40" gives the bounds 5 and 40, and a standard of 10 lies between them. With
        // other than two parts both bounds stay empty and the type itself is reported.
        auto parts = Tools::SplitHelper::SplitAll(After(o.type, '='), ';');
        auto lo = parts.size() == 2 ? Tools::ConvertHelper::ParseInt(parts[0]) : std::nullopt;
        auto hi = parts.size() == 2 ? Tools::ConvertHelper::ParseInt(parts[1]) : std::nullopt;
        // Equal bounds pass. The early return matters: without a usable range there is nothing to
        // hold the standard against.
        if (!lo || !hi || *lo > *hi) {
            Report(cell, "the option " + o.id + " has the type '" + o.type + "', which needs scale=min;max");
            return;
        }
        auto v = Tools::ConvertHelper::ParseInt(o.standard);
        if (v && (*v < *lo || *v > *hi))
            Report(cell, "the option " + o.id + " has the standard '" + o.standard + "' outside " + o.type);
    } else if (o.type.rfind("dropdown=", 0) == 0) {
        if (Parts(After(o.type, '='), ';').empty())
            Report(cell, "the option " + o.id + " has the type '" + o.type + "' without values");
    } else {
        Report(cell, "the option " + o.id + " has the type '" + o.type + "', none of bool, text, scale=, dropdown=");
        return;
    }
    // The last word is the option's own test, which also covers bool, text and dropdown standards
    // that have no range to compare with above.
    if (!o.Valid(o.standard))
        Report(cell, "the option " + o.id + " has the standard '" + o.standard + "', which is no " + o.type);
}

// Judges the loaded options and not the single cells, since standard and type may come from
// different cells, even from different files. Each option is checked once, with its final values.
void CheckOptions(const std::vector<ReadCell>& cells) {
    for (const char* lib : {"option", "gameoption", "playeroption"}) {
        auto* m = Mgmt(lib);
        if (!m) continue;
        // The cell that set the standard or type last is the one to name; built-in records are named too.
        std::map<std::string, ReadCell> where;
        // An id cell is kept only as a fallback, until a standard or type cell of the same option
        // turns up. Those always overwrite, so the last one read stays.
        for (auto& c : cells)
            if (c.library == lib &&
                (c.column == "standard" || c.column == "type" || (c.column == "id" && !where.count(c.id))))
                where[c.id] = c;
        // The cast gives null for an id without a record and for a record that is no Option; both
        // are passed over.
        for (auto& [id, cell] : where)
            if (auto* o = dynamic_cast<Libraries::Option*>(m->GetBase(id))) CheckOption(*o, cell);
    }
}

// Damage is drawn from dammin to dammax: a larger minimum leaves nothing to draw.
void CheckDamage(const std::vector<ReadCell>& cells) {
    // Compares the loaded unit's final values, so a file that changes only dammin is still
    // measured against a dammax set elsewhere. With dammin 5 and dammax 3 the cell read last of
    // the two columns is named; equal values are fine.
    auto* units = Libraries::L::b ? Libraries::L::b->units : nullptr;
    if (!units) return;
    std::map<std::string, ReadCell> where;
    for (auto& c : cells)
        if (c.library == "unit" && (c.column == "dammin" || c.column == "dammax")) where[c.id] = c;
    for (auto& [id, cell] : where)
        if (units->ContainsKey(id) && (*units)[id].damMin > (*units)[id].damMax)
            Report(cell, "dammin " + std::to_string((*units)[id].damMin) + " is above dammax " +
                             std::to_string((*units)[id].damMax));
}

// The quarter tiles the autotiler picks from a terrain's pattern (src/map/TileMapConfig.cpp).
const std::vector<int>& TerrainParts() {
    // The numbers 0, 1, 4 and 5 are left out on purpose. The list has to stay in step with the
    // autotiler: a number it draws that is not here goes unchecked, and one it never draws would
    // demand a picture for nothing.
    static const std::vector<int> parts = {2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    return parts;
}

// Pictures with a frame number in them: a unit's icon and animation ("1" the frame, 0 to 11, as the
// unit animator walks and gestures) and a terrain's icon ("4" the quarter tile). Every frame the game
// draws must be there.
void CheckPatterns(const std::vector<ReadCell>& cells) {
    // The key joins library, column and id, so a unit's icon and its animation are checked apart
    // from each other. Assigning on each match leaves the cell read last, whose value the record
    // holds.
    std::map<std::pair<std::string, std::string>, ReadCell> where;
    for (auto& c : cells)
        if ((c.library == "unit" && (c.column == "icon" || c.column == "animation")) ||
            (c.library == "terrain" && c.column == "icon"))
            where[{c.library + "\n" + c.column, c.id}] = c;
    for (auto& [key, cell] : where) {
        std::string missing;
        if (cell.library == "unit") {
            auto* units = Libraries::L::b ? Libraries::L::b->units : nullptr;
            // A cell can be left without a record when the reading refused it; there is no pattern
            // to test then.
            if (!units || !units->ContainsKey(cell.id)) continue;
            auto& u = (*units)[cell.id];
            std::string pattern = cell.column == "icon" ? u.Icon : u.animation;
            // The pattern itself must be a picture before its frames are worth testing. If it is
            // not, the table's icon rows have already reported it, and twelve missing frames would
            // only bury that.
            if (pattern.find('1') == std::string::npos || !Picture(pattern))
                continue;  // one picture: checked as an icon
            // Builds each name the way the game does, through Sprite or Animation, and stops at
            // the first frame that is not there, so a broken pattern costs one error line.
            for (int n = 0; n < 12 && missing.empty(); ++n) {
                std::string frame = cell.column == "icon" ? u.Sprite(n) : u.Animation(n);
                if (!Picture(frame)) missing = frame;
            }
        } else {
            auto* terrains = Libraries::L::b ? Libraries::L::b->terrains : nullptr;
            if (!terrains || !terrains->ContainsKey(cell.id)) continue;
            auto& t = (*terrains)[cell.id];
            // Without a "4" in the name there is no number to replace, so the terrain has a single
            // picture, which the icon rows check.
            if (t.Icon.find('4') == std::string::npos) continue;
            for (int part : TerrainParts())
                if (missing.empty() && !Picture(t.TilePath(part))) missing = t.TilePath(part);
        }
        if (!missing.empty()) Report(cell, "the picture pattern '" + cell.value + "' has no frame '" + missing + "'");
    }
}

// A key binding names a key the input knows, and a game-button binding a game button.
void CheckInputs(const std::vector<ReadCell>& cells) {
    // Key names are judged cell by cell, while the type is judged after the loop, so that only the
    // last type given to an input counts.
    auto* inputs = Libraries::LSys::tem ? Mgmt("input") : nullptr;
    if (!inputs) return;
    std::map<std::string, ReadCell> typeCell;
    for (auto& c : cells) {
        if (c.library != "input") continue;
        if (c.column == "key" && !qe::ParseKeyName(c.value)) Unknown(c, "key", c.value);
        if (c.column == "type") typeCell[c.id] = c;
    }
    // A binding of the type gameButton has no field for its button: the input's own id must also
    // be the id of a game button.
    for (auto& [id, cell] : typeCell) {
        auto* gb = Mgmt("gamebutton");
        if (cell.value == "gameButton" && gb && !gb->GetBase(id))
            Report(cell, "the key " + id + " runs no game button: unknown gamebutton '" + id + "'");
    }
}

// The light element starts its first unit next to water (src/world/ElementRuns.cpp): a mod that takes
// water's tile number off the maps leaves no start position.
void CheckStartTerrain(const std::vector<ReadCell>& cells) {
    auto* terrains = Libraries::L::b ? Libraries::L::b->terrains : nullptr;
    if (!terrains || !terrains->ContainsKey("water")) return;
    // The list holds the terrains that the tile numbers lead to. While water is still among them,
    // maps can show it and there is nothing to report.
    for (auto* t : terrains->ids)
        if (t && t->id == "water") return;
    int tile = terrains->Get("water").defaultTile;
    const ReadCell* where = nullptr;
    // Two kinds of cell can have pushed water out: one that gives water another tile, or one that
    // gives its tile to another terrain. The loop runs to the end without stopping, so the one
    // read last is named. The pointer refers into cells, which outlives this function.
    for (auto& c : cells)
        if (c.library == "terrain" && c.column == "tile" &&
            (c.id == "water" || Tools::ConvertHelper::ParseInt(c.value) == tile))
            where = &c;
    if (where)
        Report(*where, "no map shows water any more, next to which the light element starts its first unit: " +
                           where->id + " takes its tile " + std::to_string(tile));
}

void CheckValue(const ReadCell& cell) {
    // An empty id stops the other checks, as nothing said about such a record could be traced back
    // to a name.
    if (cell.column == "id" && Tools::Trim(cell.value).empty()) {
        Report(cell, "the id is empty");
        return;
    }
    for (auto& rule : Counts())
        if (cell.library == rule.library && cell.column == rule.column) {
            // The tile column has an upper limit of its own; the other counts share kMaxCount.
            int max = cell.column == std::string("tile") ? 69 : kMaxCount;
            if (std::string why = CountWhy(cell.value, rule.min, max); !why.empty()) Report(cell, why);
        }
    // Amounts are parsed as decimals, so "0.5" passes here where a count would not. Text that is
    // no number is passed over in silence.
    for (auto& rule : Amounts())
        if (cell.library == rule.library && cell.column == rule.column)
            if (auto v = Tools::ConvertHelper::ParseDouble(cell.value); v && (*v < rule.min || *v > kMaxCount))
                Report(cell, "'" + cell.value + "' is outside " +
                                 Tools::ConvertHelper::ToText(static_cast<float>(rule.min)) + " to " +
                                 std::to_string(kMaxCount));
    // A town gains a combined resource through its members, and one that holds none has nowhere to put
    // it: a usage of a combined resource can only use it up.
    if (cell.library == "usage" && cell.column == "rate")
        if (auto v = Tools::ConvertHelper::ParseDouble(cell.value);
            v && *v > 0 && Libraries::L::b && Libraries::L::b->res && Libraries::L::b->res->ContainsKey(cell.id) &&
            !(*Libraries::L::b->res)[cell.id].combine.empty())
            Report(cell,
                   "'" + cell.value + "' is a gain of the combined resource " + cell.id +
                       ", which a town holding none of its members can not take; a rate of 0 or below uses it up");
    if (cell.library == "terrain" && cell.column == "res") CheckDeposit(cell);
    if (cell.library == "terrain" && cell.column == "movement") CheckMoveCost(cell);
    // The amount follows the colon and may be negative, as a craft both takes and gives: "wood:-1"
    // is valid. The cost below uses the same form but starts at 0.
    if (cell.library == "craft" && cell.column == "craft") {
        if (std::string why = CountWhy(After(cell.value, ':'), -kMaxCount); !why.empty())
            Report(cell, "the amount " + why);
    }
    if (cell.column == "cost" && (cell.library == "building" || cell.library == "unit")) {
        if (std::string why = CountWhy(After(cell.value, ':'), 0); !why.empty()) Report(cell, "the cost " + why);
    }
    // A fightmodi cell is a bare number and has its row in Counts. The library list is the one the
    // table uses, so both agree on which cells hold modifier values.
    if (cell.column == "modi" && cell.library != "fightmodi") {
        auto libs = Tools::SplitHelper::SplitAll(kModi, ',');
        if (std::find(libs.begin(), libs.end(), cell.library) != libs.end()) {
            std::string key = Before(cell.value, '=');
            auto* m = Mgmt("modifier");
            // A modifier that does not exist was already reported through the table, so its value
            // is not parsed as well. Without a modifier library the value is checked all the same.
            if (!m || m->GetBase(key)) CheckModiValue(cell, key, After(cell.value, '='));
        }
    }
    // Not tied to a library, so the actions of buildings, units, spells and items go through the
    // same checks.
    if (cell.column == "action") CheckActionSetting(cell);
}

// --- requirements -------------------------------------------------------------------------------

struct Named {
    // An id mentioned by a requirement and the library it must be in. Grammar collects these and
    // CheckRequirement looks them up once the form is known to be right.
    std::string library, id;
};

// The grammar of the numeric kinds: an operator, an amount, an optional "%", an optional ":" and id.
std::string Numeric(const std::string& sett, const char* library, std::vector<Named>& named) {
    // The first character is taken as the operator and cut off without a look at which one it is.
    // ">1:hall:true" leaves "1:hall:true", with the amount "1", the id "hall" and a third part. A
    // text of one character cannot hold both operator and amount.
    if (sett.size() < 2) return "needs an operator and an amount, e.g. >3";
    std::string rest = sett.substr(1);
    std::string amount = Before(rest, ':');
    bool percent = !amount.empty() && amount.back() == '%';
    // The sign is cut off before the number is tested, so "50%" is judged as "50".
    if (percent) amount.pop_back();
    if (!IsInt(amount)) return "has no whole amount after its operator";
    std::string lib = library ? library : "";
    if (percent && (lib == "building" || lib == "unit"))
        return "asks for a share, which the game does not count of " + lib + "s";
    auto parts = Tools::SplitHelper::SplitAll(rest, ':');
    if (library && parts.size() < 2) return "names no " + lib + " after ':'";
    // building=>1:hall:true counts finished buildings only; a third part is read as true or false.
    bool finishedPart = lib == "building" && parts.size() == 3;
    if (parts.size() > 2 && !finishedPart) return "has more than one ':'";
    if (parts.size() >= 2 && parts[1].empty()) return "names no id after ':'";
    // Only kinds tied to a library hand over an id. Where library is null a second part is let
    // through unchecked, and the caller has to judge it, as the stat kind does.
    if (parts.size() >= 2 && library) named.push_back({library, parts[1]});
    // Logged directly and not returned, because the requirement still works. CheckRequirement
    // keeps the cell's scope open around this call, so the line has its place.
    if (finishedPart && parts[2] != "true" && parts[2] != "false")
        qe::Log::Warning("requirement building: '" + sett + "' ends in '" + parts[2] +
                         "', which is read as false; write true or false");
    return "";
}

// Compares the whole text with letter case. The list in the message is built from the same words,
// so it cannot drift from what is accepted.
std::string OneOf(const std::string& sett, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (sett == w) return "";
    std::string list;
    for (const char* w : words) list += (list.empty() ? "" : ", ") + std::string(w);
    return "is none of " + list;
}

// For kinds that list ids of one library, as in "light;dark". Empty pieces are skipped, but a
// setting made up of nothing else is refused.
std::string Ids(const std::string& sett, const char* library, std::vector<Named>& named) {
    auto ids = Parts(sett, ';');
    if (ids.empty()) return "names nothing";
    for (auto& id : ids) named.push_back({library, id});
    return "";
}

// Why the setting does not fit its kind, or "" when it does; ids it names go to named.
std::string Grammar(const std::string& kind, const std::string& sett, std::vector<Named>& named) {
    // The value beside each kind is the library whose id must follow the amount, or null where
    // none is needed: "res" needs a resource as in ">5:gold", "round" is complete with ">3".
    static const std::map<std::string, const char*> numeric = {{"ap", nullptr},
                                                               {"building", "building"},
                                                               {"elementCount", nullptr},
                                                               {"hp", nullptr},
                                                               {"mapLevel", nullptr},
                                                               {"questCount", nullptr},
                                                               {"res", "resource"},
                                                               {"round", nullptr},
                                                               {"saveFileCount", nullptr},
                                                               {"terrainRes", "resource"},
                                                               {"townCount", nullptr},
                                                               {"townLevel", nullptr},
                                                               {"unit", "unit"},
                                                               {"unitCount", nullptr},
                                                               {"spellCount", nullptr}};
    if (auto it = numeric.find(kind); it != numeric.end()) return Numeric(sett, it->second, named);
    // The setting without a leading "!", so "!own" is tested as "own". Only the kinds below that
    // use bare accept this mark; those that use sett take the text as written.
    std::string bare = !sett.empty() && sett[0] == '!' ? sett.substr(1) : sett;
    if (kind == "element") return Ids(sett, "element", named);
    if (kind == "research") return Ids(sett, "research", named);
    if (kind == "terrain") return Ids(sett, "terrain", named);
    if (kind == "upgradeField") return Ids(sett, "building", named);
    if (kind == "nation") return Ids(sett, "nation", named);
    if (kind == "empty" || kind == "notEmpty") return OneOf(sett, {"building", "unit"});
    if (kind == "windowOpen") return Tools::ConvertHelper::ParseBool(sett) ? "" : "is neither true nor false";
    if (kind == "gameActiveElement") return OneOf(sett, {"true", "unit", "building"});
    if (kind == "unitDest" || kind == "unitOwn") return OneOf(bare, {"own", "enemy"});
    if (kind == "frontier") return OneOf(bare, {"near", "own", "enemy", "none"});
    if (kind == "field") {
        auto parts = Tools::SplitHelper::SplitAll(sett, ',');
        if (parts.size() != 2 || (parts[0] != "unit" && parts[0] != "building") || parts[1].empty())
            return "needs unit or building, ',' and a type";
        named.push_back({parts[0], parts[1]});
        return "";
    }
    // All three share the form id:value. Game options and options have their ids looked up; a
    // featureP id is only required not to be empty.
    if (kind == "featureP" || kind == "gameOption" || kind == "option") {
        auto parts = Tools::SplitHelper::SplitAll(sett, ':');
        if (parts.size() != 2 || parts[0].empty()) return "needs an id, ':' and a value";
        if (kind == "gameOption") named.push_back({"gameoption", parts[0]});
        if (kind == "option") named.push_back({"option", parts[0]});
        return "";
    }
    // Covers every kind that begins with "fight". One colon is required, but either side may stay
    // empty. Ids are collected only for elements and movements, the two kinds whose sides name
    // records.
    if (kind.rfind("fight", 0) == 0) {
        auto parts = Tools::SplitHelper::SplitAll(sett, ':');
        if (parts.size() != 2) return "needs the own part, ':' and the enemy part";
        const char* lib = kind == "fightElement" ? "element" : kind == "fightMovementType" ? "movement" : nullptr;
        for (auto& p : parts)
            if (lib && !p.empty()) named.push_back({lib, p});
        return "";
    }
    if (kind == "fogField") {
        auto parts = Tools::SplitHelper::SplitAll(sett, ';');
        if (parts.size() != 3) return "needs a field level;x;y";
        for (auto& p : parts)
            if (!IsInt(p)) return "needs a field level;x;y";
        return "";
    }
    if (kind == "maxUnitPlayer") {
        auto parts = Tools::SplitHelper::SplitAll(sett, ',');
        if (parts.size() != 2 || parts[0].empty() || !IsInt(parts[1])) return "needs a unit, ',' and a maximum";
        named.push_back({"unit", parts[0]});
        return "";
    }
    if (kind == "stat") {
        // Numeric is run with no library, which lets ">3:atk" through with its second part
        // unjudged; the lines after it then insist on atk or def. Its error comes first, so the
        // substr below always has an operator to cut.
        std::string why = Numeric(sett, nullptr, named);
        if (!why.empty()) return why;
        auto parts = Tools::SplitHelper::SplitAll(sett.substr(1), ':');
        return parts.size() == 2 && (parts[1] == "atk" || parts[1] == "def") ? "" : "needs ':' and atk or def";
    }
    if (kind == "upgrade") {
        // Looked up here because the id may be in either of two libraries, which a Named entry
        // with its single library cannot express.
        auto* b = Mgmt("building");
        auto* u = Mgmt("unit");
        if ((b && b->GetBase(sett)) || (u && u->GetBase(sett))) return "";
        return "names no building or unit";
    }
    // A lone "!" counts as empty too, since nothing remains after the mark. The setting itself is
    // not compared with a list.
    if (kind == "season" || kind == "daytime" || kind == "platform" || kind == "questFinish" ||
        kind == "terrainCategory" || kind == "terrainNear" || kind == "buildingCategory")
        return sett.empty() || bare.empty() ? "needs a setting" : "";
    // disabled, dummy, game, townNear, update: the setting is not read.
    return "";
}

void CheckRequirement(const ReadCell& cell) {
    // "building=>1:hall" splits at its only '=' into the kind "building" and the setting
    // ">1:hall"; the operator stays with the setting. A kind without '=' gets an empty setting.
    auto parts = Tools::SplitHelper::SplitAll(cell.value, '=');
    if (parts.size() > 2) return;  // reported while reading
    std::string kind = parts[0], sett = parts.size() > 1 ? parts[1] : "";
    if (!OLib::Get().Has(kind)) {
        Unknown(cell, "requirement kind", kind);
        return;
    }
    std::vector<Named> named;
    std::string why;
    {
        // Lets a warning logged inside Grammar name the cell. The block ends before Report is
        // called, because Report opens a scope of its own.
        CellScope scope(cell);
        why = Grammar(kind, sett, named);
    }
    if (!why.empty()) {
        Report(cell, "requirement " + kind + ": '" + sett + "' " + why);
        return;
    }
    // Reached only when the form is right, so ids from a half-read setting are never looked up. A
    // library that is not there is skipped and not held against the cell.
    for (auto& n : named) {
        auto* m = Mgmt(n.library);
        if (m && !m->GetBase(n.id)) Unknown(cell, n.library, n.id);
    }
}

// --- chains that must end -----------------------------------------------------------------------

// Follows next from every start; a chain that comes back to a record already on it is one cycle,
// reported once, at the cell read last of those that make its links: the cell that closed the loop
// (a mod's, when a mod closes a loop of the built-in data). The chain is told from that record on.
using Link = std::pair<std::string, std::string>;

// A depth-first walk from each record. The order argument fixes which start comes first, and
// linkCell gives the index into cells for each link, so a larger index means a later reading.
void Cycles(const std::vector<std::string>& order, const std::map<std::string, Values>& next,
            const std::map<Link, size_t>& linkCell, const std::vector<ReadCell>& cells, const std::string& what) {
    std::set<std::string> done;
    std::set<std::vector<std::string>> reported;
    for (auto& start : order) {
        std::vector<std::string> path;
        // Held in a std::function so that it can call itself. It captures path by reference, and
        // the path is the chain from the start to the current record.
        std::function<void(const std::string&)> walk = [&](const std::string& id) {
            for (size_t i = 0; i < path.size(); ++i) {
                if (path[i] != id) continue;
                // Cuts off the way into the loop: with the path a, b, c and a link back to b, the
                // cycle is b, c.
                std::vector<std::string> cycle(path.begin() + static_cast<long>(i), path.end());
                std::vector<std::string> key = cycle;
                // Sorting makes the loop b, c and the loop c, b the same key, so entering it from
                // another start does not report it again. The price is that two different loops
                // over the same records count as one.
                std::sort(key.begin(), key.end());
                if (!reported.insert(key).second) return;
                size_t first = 0, last = 0;
                bool found = false;
                for (size_t k = 0; k < cycle.size(); ++k) {
                    // The remainder closes the ring, so the last record is paired with the first.
                    // The link with the highest cell index wins, and first remembers where it
                    // starts.
                    auto it = linkCell.find({cycle[k], cycle[(k + 1) % cycle.size()]});
                    if (it != linkCell.end() && (!found || it->second > last)) {
                        found = true;
                        last = it->second;
                        first = k;
                    }
                }
                if (!found) return;
                std::string chain;
                // One step more than the cycle has records, so the starting record is named at
                // both ends: for b, c with c to b as the last link, first is 1 and the text reads
                // "c > b > c".
                for (size_t k = 0; k <= cycle.size(); ++k)
                    chain += (k ? " > " : "") + cycle[(first + k) % cycle.size()];
                Report(cells[last], what + " leads back to itself: " + chain);
                return;
            }
            // What can be reached from a finished start has been walked, its loops included, so
            // the walk need not enter it again.
            if (done.count(id)) return;
            auto it = next.find(id);
            if (it == next.end()) return;
            // The push and the pop below must stay paired: the path may hold only the current
            // route, or two branches that meet at one record would look like a loop.
            path.push_back(id);
            for (auto& n : it->second) walk(n);
            path.pop_back();
        };
        walk(start);
        // Must come after the walk; with the start marked beforehand, the walk would stop at its
        // first step.
        done.insert(start);
    }
}

void CheckChains(const std::vector<ReadCell>& cells) {
    // Each library has its own graph, so an upgrade is followed only among records of the same
    // library.
    for (const char* lib : {"terrain", "building", "unit"}) {
        std::vector<std::string> order;
        std::map<std::string, Values> next;
        std::map<Link, size_t> linkCell;  // the cell that made the link
        bool terrain = std::string(lib) == "terrain";
        for (size_t i = 0; i < cells.size(); ++i) {
            auto& c = cells[i];
            if (c.library != lib) continue;
            // Keeps the order of first reading and enters an id once, even when a later file reads
            // the record again.
            if (c.column == "id" && std::find(order.begin(), order.end(), c.id) == order.end()) order.push_back(c.id);
            if (terrain && c.column == "winter") {
                next[c.id] = {c.value};  // a later cell replaces the winter terrain
                // Points the link at the latest cell. A link to an earlier winter terrain keeps
                // its entry but is no longer in next, so it is never followed.
                linkCell[{c.id, c.value}] = i;
            } else if (!terrain && c.column == "action" && Before(c.value, '=') == "upgrade") {
                for (auto& id : SettingIds(c)) {
                    // Unlike the winter terrain, upgrades add up: one record may lead to several
                    // others, each of which is walked.
                    next[c.id].push_back(id);
                    // emplace leaves an existing entry alone, so a link stays with the cell that
                    // made it first and a repetition does not take it over.
                    linkCell.emplace(Link{c.id, id}, i);
                }
            }
        }
        Cycles(order, next, linkCell, cells, terrain ? "the winter terrain" : "the upgrade");
    }
}

// --- maps ---------------------------------------------------------------------------------------

// Every map file and layer file a map names is there, inside its folder, and reads.
void CheckMaps(const std::vector<ReadCell>& cells) {
    if (!Libraries::LSys::tem || !Libraries::LSys::tem->maps) return;
    auto& maps = *Libraries::LSys::tem->maps;
    // The cell that stands for each map in the error lines: the last file or folder cell, or the
    // id cell when neither has been read.
    std::map<std::string, ReadCell> where;
    for (auto& c : cells)
        if (c.library == "map" &&
            (c.column == "file" || c.column == "folder" || (c.column == "id" && !where.count(c.id))))
            where[c.id] = c;
    for (auto* map : maps.Values()) {
        auto cell = where.find(map->id);
        if (cell == where.end()) continue;  // from a save, not read
        // An empty folder with only an id cell means that no file was ever named. With a file or
        // folder cell present the reading has dealt with it already.
        if (map->folder.empty()) {
            // A file the reading refused is reported there already.
            if (cell->second.column == "id") Report(cell->second, "names no map file");
            continue;
        }
        try {
            qe::IniFile ini = map->Config();
            for (auto& section : ini.sections) {
                // A section that generates its map has no layer files; only the name of its
                // generation is checked.
                if (const std::string* gen = section.Find("generate")) {
                    auto* m = Mgmt("mapgeneration");
                    if (m && !m->GetBase(*gen)) Unknown(cell->second, "mapgeneration", *gen);
                    continue;
                }
                // Without a readable layer count the loop does not run at all. Each layer is
                // loaded only to see whether it reads: the result is dropped and a failure arrives
                // as an exception.
                auto count = Tools::ConvertHelper::ParseInt(section.Get("layer"));
                for (int i = 0; count && i < *count; ++i) map->Layer(section.Get("format"), i);
            }
        } catch (const std::exception& e) {
            // The exception has left the section loop, so a map reports its first failure and the
            // check goes on with the next map.
            Report(cell->second, e.what());
        }
    }
}

// A spell that names no action does nothing when it is cast.
void CheckSpells(const std::vector<ReadCell>& cells) {
    auto* spells = Libraries::L::b ? Libraries::L::b->spells : nullptr;
    if (!spells) return;
    // An id may be read in several files. The loaded spell is judged by its final actions, so one
    // line for each spell is enough, at the first id cell.
    std::set<std::string> told;
    for (auto& c : cells)
        if (c.library == "spell" && c.column == "id" && spells->ContainsKey(c.id) &&
            (*spells)[c.id].action.actions.empty() && told.insert(c.id).second)
            Report(c, "the spell names no action");
}

}  // namespace

// Lists columns together with a value that is well formed for them. The list is built on first use
// and kept. Numeric rows follow from Counts and Amounts, while the others are written out by hand
// and need care when a check or a sample record changes.
const std::vector<CheckedColumn>& CheckedColumns() {
    static const std::vector<CheckedColumn> columns = [] {
        std::vector<CheckedColumn> out;
        // The fourth argument narrows the kind: the library referred to, or for actions the action
        // key, or empty where neither applies.
        auto add = [&](const char* lib, const char* column, const char* kind, const char* of, const char* sample) {
            out.push_back({lib, column, kind, of, sample});
        };
        // The sample has to satisfy the rule's minimum: animation speed starts at 1 and gets "2",
        // a unit's hp starts at 0 and gets "1".
        for (auto& rule : Counts()) add(rule.library, rule.column, "count", "", rule.min > 0 ? "2" : "1");
        for (const char* lib : {"building", "unit"}) {
            add(lib, "cost", "amount", "resource", "wood:2");
            add(lib, "modi", "modi", "modifier", "view=1");
            // The sample depends on the library, since an upgrade must name a record of the same
            // library as its cell.
            add(lib, "action", "action", "upgrade",
                lib == std::string("building") ? "upgrade=hallVillage" : "upgrade=scout");
            add(lib, "action", "action", "produce", "produce=turn;gold:1");
            add(lib, "action", "action", "modi", "modi=view:1");
            add(lib, "action", "action", "stat", "stat=atk:1");
            add(lib, "action", "action", "gameButton", "gameButton=lexicon");
            add(lib, "action", "action", "improvement", "improvement=way:kill");
            add(lib, "action", "action", "terraform", "terraform=forest:remove");
            add(lib, "action", "action", "destroy", "destroy=3");
            // Uses the long form with the third part, so it touches the operator, the amount, the
            // id and the finished flag at once.
            add(lib, "req", "req", "", "building=>1:hallVillage:true");
        }
        add("building", "action", "action", "townEvolve", "townEvolve=1");
        add("unit", "movement", "id", "movement", "walk");
        // A usage's rate is a use in the sample: a gain of a combined resource (food) is named.
        for (auto& rule : Amounts())
            add(rule.library, rule.column, "decimal", "", rule.library == std::string("usage") ? "-0.5" : "0.5");
        // Pictures have no library to refer to, so the fourth argument stays empty here and for
        // the winter picture of a building.
        add("unit", "animation", "id", "", "!Units/light:gesture_1");
        add("building", "winter", "id", "", "!Buildings/hallCampWinter");
        add("terrain", "winter", "id", "terrain", "snow");
        add("terrain", "movement", "pair", "movement", "walk=2");
        add("terrain", "res", "deposit", "resource", "gold=5-20;30%");
        add("terrain", "modi", "modi", "modifier", "view=1");
        add("terrain", "hidden", "flag", "", "false");
        for (const char* lib : {"nation", "resource", "round", "improvement"})
            add(lib, "modi", "modi", "modifier", "view=1");
        add("nation", "terrain", "id", "terrain", "grass");
        add("nation", "element", "id", "element", "light");
        add("nation", "townNameGenerator", "id", "", "viking");
        add("element", "townhall", "id", "building", "hallCamp");
        add("research", "element", "id", "element", "light");
        add("resource", "special", "flag", "", "false");
        add("improvement", "combine", "flag", "", "true");
        add("action", "animation", "id", "animation", "sandClock");
        add("action", "onlyowner", "flag", "", "false");
        add("spell", "animation", "id", "animation", "sandClock");
        add("spell", "action", "action", "stat", "stat=ap:5");
        add("spell", "reqTarget", "req", "", "frontier=own");
        add("item", "action", "action", "modi", "modi=view:1");
        add("craft", "craft", "amount", "resource", "wood:-1");
        add("gamebutton", "req", "req", "", "round=>1");
        add("gameoption", "standard", "option", "", "true");
        // Fits the type sample on the next line: 10 lies inside scale=5;40. If one of the two
        // changes, the other has to follow.
        add("option", "standard", "option", "", "10");
        add("option", "type", "option", "", "scale=5;40");
        add("input", "key", "id", "", "F9");
        return out;
    }();
    return columns;
}

// Runs in two stages, single cells and then whole records. The later passes read the loaded
// records, so the cells given here must be those the libraries were filled from, in reading order:
// several passes name the last cell that set a value.
void CheckReferences(const std::vector<ReadCell>& cells) {
    // Both caches last for one run. Files may have been added or removed since the previous one,
    // and a kept answer would hide that.
    knownResources.clear();
    sheetSprites.clear();
    for (auto& cell : cells) {
        // Requirements have a grammar of their own and skip the table, including its "*" rows.
        // They still go through CheckValue in the second loop.
        if (cell.column == "req" || cell.column == "actionreq" || cell.column == "reqTarget") {
            CheckRequirement(cell);
            continue;
        }
        for (auto& ref : Table()) {
            // There is no stop at the first match, because several rows may look at different
            // parts of one cell.
            if (!Matches(ref, cell)) continue;
            for (auto& value : ref.take(cell))
                if (!ref.target.exists(value, cell)) Unknown(cell, ref.target.name, value);
        }
    }
    // A loop of its own, so the unknown names of all cells stand in the log before the findings
    // about values.
    for (auto& cell : cells) CheckValue(cell);
    CheckDamage(cells);
    CheckOptions(cells);
    CheckPatterns(cells);
    CheckInputs(cells);
    CheckStartTerrain(cells);
    CheckChains(cells);
    CheckMaps(cells);
    CheckSpells(cells);
}

}  // namespace Rules
