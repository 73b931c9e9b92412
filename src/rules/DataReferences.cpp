#include "rules/DataReferences.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "library/ConvertHelper.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/SplitHelper.h"
#include "rules/Modifier.h"
#include "rules/reqs/OLib.h"

namespace Rules {

namespace {

using Libraries::ReadCell;
using Libraries::ReadContext;
using Values = std::vector<std::string>;

// --- what a cell names --------------------------------------------------------------------------

std::string Before(const std::string& s, char c) { return s.substr(0, s.find(c)); }
std::string After(const std::string& s, char c) {
    auto at = s.find(c);
    return at == std::string::npos ? std::string() : s.substr(at + 1);
}
Values Parts(const std::string& s, char c) {
    Values out;
    for (auto& p : Tools::SplitHelper::SplitAll(s, c))
        if (!p.empty()) out.push_back(p);
    return out;
}

Values Whole(const ReadCell& c) { return {c.value}; }
Values KeyEq(const ReadCell& c) { return {Before(c.value, '=')}; }
Values KeyColon(const ReadCell& c) { return {Before(c.value, ':')}; }
Values Header(const ReadCell& c) { return {c.column}; }
// "upgrade=warrior;scout": the ids of the setting.
Values SettingIds(const ReadCell& c) { return Parts(After(c.value, '='), ';'); }
// "improvement=farmland:kill": the id before the options.
Values SettingFirstId(const ReadCell& c) { return {Before(After(c.value, '='), ':')}; }
// "produce=turn;gold:1;fish:2": the resources.
Values SettingAmounts(const ReadCell& c) {
    Values out;
    for (auto& part : Parts(After(c.value, '='), ';'))
        if (part.find(':') != std::string::npos) out.push_back(Before(part, ':'));
    return out;
}
// "terraform=forest:remove;swamp:grass": the terrains on both sides, "remove" being no terrain.
Values SettingTerrainPairs(const ReadCell& c) {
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
    auto parts = Tools::SplitHelper::SplitAll(After(c.value, '='), ';');
    return parts.size() > 1 ? Values{parts[1]} : Values{};
}
Values ModiTerrain(const ReadCell& c) {
    auto parts = Tools::SplitHelper::SplitAll(After(c.value, '='), ';');
    return parts.size() > 2 && parts[1] == "t" ? Values{parts[2]} : Values{};
}

// --- what a name may refer to -------------------------------------------------------------------

struct Target {
    std::string name;  // as the error line names it
    std::function<bool(const std::string& value, const ReadCell& cell)> exists;
};

Libraries::IRead* Mgmt(const std::string& id) {
    if (Libraries::L::b)
        if (auto* m = Libraries::L::b->mgmts.Find(id)) return m->get();
    if (Libraries::LSys::tem)
        if (auto* m = Libraries::LSys::tem->mgmts.Find(id)) return m->get();
    return nullptr;
}

Target Lib(const std::string& id) {
    return {id, [id](const std::string& v, const ReadCell&) {
                auto* m = Mgmt(id);
                return m && m->GetBase(v) != nullptr;
            }};
}

template <class Get>
Target Code(const std::string& name, Get registry) {
    return {name, [registry](const std::string& v, const ReadCell&) {
                return Libraries::LClass::s && registry(*Libraries::LClass::s).Contains(v);
            }};
}

bool Resource(const std::string& path, const std::vector<std::string>& exts) {
    return !path.empty() && qe::Resources::Resolve(path, exts).has_value();
}

// A sheet holds the sprite when its description has a line "name x y w h".
bool SheetHas(const std::string& sheet, const std::string& sprite) {
    for (const std::string& s : {sheet, "Icons/" + sheet}) {
        auto txt = qe::Resources::Resolve(s + ".txt", {});
        if (!txt || !Resource(s + ".png", {})) continue;
        auto text = qe::Files::ReadText(*txt);
        if (!text) continue;
        for (auto& line : Tools::SplitHelper::SplitAll(*text, '\n'))
            if (line.rfind(sprite + " ", 0) == 0) return true;
    }
    return false;
}

// An icon key as the sprite loader reads it: an icon record's id, "!" + picture, "!" + sheet ":" sprite.
bool Picture(const std::string& key) {
    std::string path = key;
    auto* icons = Libraries::LSys::tem ? Libraries::LSys::tem->icons : nullptr;
    if (icons && icons->ContainsKey(key)) path = (*icons)[key].Icon;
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
                if (!options || !options->ContainsKey(v)) return true;
                if ((*options)[v].category.find("start") == std::string::npos) return true;
                return Libraries::LClass::s && Libraries::LClass::s->optionRuns.Contains(v);
            }};
}

// --- the table ----------------------------------------------------------------------------------

// The libraries whose "modi" cells are modifier values (a fight modifier's is a number).
const char* const kModi = "terrain,nation,resource,round,improvement,building,unit";

struct Ref {
    std::string library;  // "*": every library; else one or more ids joined by ","
    std::string column;   // "*": every column the library does not read itself (map generations)
    std::string action;   // for "action" cells: the action key whose setting is meant; "" the key itself
    Values (*take)(const ReadCell&);
    Target target;
};

const std::vector<Ref>& Table() {
    using Libraries::LClass;
    static const std::vector<Ref> table = {
        {"*", "icon", "", Whole, Icon()},
        {"*", "sound", "", Whole, Sound()},
        {"*", "action", "", KeyEq, Code("action", [](LClass& l) -> auto& { return l._actions; })},
        {"spell", "actionFail", "", KeyEq, Code("action", [](LClass& l) -> auto& { return l._actions; })},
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
         Code("name generator", [](LClass& l) -> auto& { return l._nameGenerators; })},
        {"element", "townhall", "", Whole, Lib("building")},
        {"research", "element", "", Whole, Lib("element")},
        {"resource", "overlay", "", KeyEq, Icon()},
        {"usage", "id", "", Whole, Lib("resource")},
        {"building", "cost", "", KeyColon, Lib("resource")},
        {"unit", "cost", "", KeyColon, Lib("resource")},
        {"building", "winter", "", Whole, Icon()},
        {"unit", "movement", "", Whole, Lib("movement")},
        {"craft", "craft", "", KeyColon, Lib("resource")},
        {"coat", "flag", "", Whole, Icon()},
        {"coat", "icon16", "", Whole, Icon()},
        {"coat", "flag16", "", Whole, Icon()},
        {"spell", "animation", "", Whole, Lib("animation")},
        {"action", "animation", "", Whole, Lib("animation")},
        {"gamebutton", "id", "", Whole, Code("game button code", [](LClass& l) -> auto& { return l._gameButtonRuns; })},
        {"overlay", "id", "", Whole, Code("overlay code", [](LClass& l) -> auto& { return l.overlaysRuns; })},
        {"scenario", "id", "", Whole, Code("scenario script", [](LClass& l) -> auto& { return l.scenarioRuns; })},
        {"scenario", "map", "", Whole, Lib("map")},
        {"option", "id", "", Whole, StartOptionRun()},
        {"mapgeneration", "generator", "", Whole,
         Code("map generator", [](LClass& l) -> auto& { return l.mapGenerators; })},
        {"mapgeneration", "*", "", Header, Lib("terrain")},
        {"mapgeneration", "*", "", Whole, Lib("terrain")},
    };
    return table;
}

// The columns every library reads itself, and the map generation's own.
bool OwnColumn(const std::string& column) {
    static const std::set<std::string> own = {"id",     "icon", "sound", "hidden", "category",
                                              "desc",   "req",  "generator", "name"};
    return own.count(column) > 0;
}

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
    if (!ref.action.empty() && Before(cell.value, '=') != ref.action) return false;
    return true;
}

// --- error lines --------------------------------------------------------------------------------

// Logs "<file>:<line>: <library> <id> column <column>: <text>" for the cell.
void Report(const ReadCell& cell, const std::string& text) {
    ReadContext::file = cell.file;
    ReadContext::line = cell.line;
    ReadContext::library = cell.library;
    ReadContext::id = cell.id;
    ReadContext::column = cell.column;
    qe::Log::Error(text);
    ReadContext::Clear();
}

void Unknown(const ReadCell& cell, const std::string& what, const std::string& value) {
    Report(cell, "unknown " + what + " '" + value + "'");
}

// --- requirements -------------------------------------------------------------------------------

struct Named {
    std::string library, id;
};

bool IsInt(const std::string& s) { return Tools::ConvertHelper::ParseInt(s).has_value(); }

// The grammar of the numeric kinds: an operator, an amount, an optional "%", an optional ":" and id.
std::string Numeric(const std::string& sett, const char* library, std::vector<Named>& named) {
    if (sett.size() < 2) return "needs an operator and an amount, e.g. >3";
    std::string rest = sett.substr(1);
    std::string amount = Before(rest, ':');
    if (!amount.empty() && amount.back() == '%') amount.pop_back();
    if (!IsInt(amount)) return "has no whole amount after its operator";
    auto parts = Tools::SplitHelper::SplitAll(rest, ':');
    if (parts.size() > 2) return "has more than one ':'";
    if (parts.size() == 2 && library) named.push_back({library, parts[1]});
    return "";
}

std::string OneOf(const std::string& sett, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (sett == w) return "";
    std::string list;
    for (const char* w : words) list += (list.empty() ? "" : ", ") + std::string(w);
    return "is none of " + list;
}

std::string Ids(const std::string& sett, const char* library, std::vector<Named>& named) {
    auto ids = Parts(sett, ';');
    if (ids.empty()) return "names nothing";
    for (auto& id : ids) named.push_back({library, id});
    return "";
}

// Why the setting does not fit its kind, or "" when it does; ids it names go to named.
std::string Grammar(const std::string& kind, const std::string& sett, std::vector<Named>& named) {
    static const std::map<std::string, const char*> numeric = {
        {"ap", nullptr},        {"building", "building"}, {"elementCount", nullptr}, {"hp", nullptr},
        {"mapLevel", nullptr},  {"questCount", nullptr},  {"res", "resource"},      {"round", nullptr},
        {"saveFileCount", nullptr}, {"terrainRes", "resource"}, {"townCount", nullptr}, {"townLevel", nullptr},
        {"unit", "unit"},       {"unitCount", nullptr},   {"stat", nullptr},        {"spellCount", nullptr}};
    if (auto it = numeric.find(kind); it != numeric.end()) return Numeric(sett, it->second, named);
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
    if (kind == "featureP" || kind == "gameOption" || kind == "option") {
        auto parts = Tools::SplitHelper::SplitAll(sett, ':');
        if (parts.size() != 2 || parts[0].empty()) return "needs an id, ':' and a value";
        if (kind == "gameOption") named.push_back({"gameoption", parts[0]});
        if (kind == "option") named.push_back({"option", parts[0]});
        return "";
    }
    if (kind.rfind("fight", 0) == 0) {
        auto parts = Tools::SplitHelper::SplitAll(sett, ':');
        return parts.size() == 2 ? "" : "needs the own part, ':' and the enemy part";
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
        return parts.size() == 2 && IsInt(parts[1]) ? "" : "needs a type, ',' and a maximum";
    }
    if (kind == "upgrade") {
        auto* b = Mgmt("building");
        auto* u = Mgmt("unit");
        if ((b && b->GetBase(sett)) || (u && u->GetBase(sett))) return "";
        return "names no building or unit";
    }
    if (kind == "season" || kind == "daytime" || kind == "platform" || kind == "questFinish" ||
        kind == "terrainCategory" || kind == "terrainNear" || kind == "buildingCategory")
        return sett.empty() || bare.empty() ? "needs a setting" : "";
    // disabled, dummy, game, townNear, update: the setting is not read.
    return "";
}

void CheckRequirement(const ReadCell& cell) {
    auto parts = Tools::SplitHelper::SplitAll(cell.value, '=');
    if (parts.size() > 2) return;  // reported while reading
    std::string kind = parts[0], sett = parts.size() > 1 ? parts[1] : "";
    if (!OLib::Get().Has(kind)) {
        Unknown(cell, "requirement kind", kind);
        return;
    }
    std::vector<Named> named;
    std::string why = Grammar(kind, sett, named);
    if (!why.empty()) {
        Report(cell, "requirement " + kind + ": '" + sett + "' " + why);
        return;
    }
    for (auto& n : named) {
        auto* m = Mgmt(n.library);
        if (m && !m->GetBase(n.id)) Unknown(cell, n.library, n.id);
    }
}

// --- chains that must end -----------------------------------------------------------------------

// Follows next from every start; a chain that comes back to a record already on it is one cycle,
// reported once at the cell of its first member in library order.
void Cycles(const std::vector<std::string>& order, const std::map<std::string, Values>& next,
            const std::map<std::string, ReadCell>& where, const std::string& what) {
    std::set<std::string> done;
    std::set<std::vector<std::string>> reported;
    for (auto& start : order) {
        std::vector<std::string> path;
        std::function<void(const std::string&)> walk = [&](const std::string& id) {
            for (size_t i = 0; i < path.size(); ++i) {
                if (path[i] != id) continue;
                std::vector<std::string> cycle(path.begin() + static_cast<long>(i), path.end());
                std::vector<std::string> key = cycle;
                std::sort(key.begin(), key.end());
                if (!reported.insert(key).second) return;
                // Start the text at the member met first in the library.
                size_t first = 0;
                for (auto& o : order) {
                    auto it = std::find(cycle.begin(), cycle.end(), o);
                    if (it != cycle.end()) {
                        first = static_cast<size_t>(it - cycle.begin());
                        break;
                    }
                }
                std::string chain;
                for (size_t k = 0; k <= cycle.size(); ++k) chain += (k ? " > " : "") + cycle[(first + k) % cycle.size()];
                auto cell = where.find(cycle[first]);
                if (cell != where.end()) Report(cell->second, what + " leads back to itself: " + chain);
                return;
            }
            if (done.count(id)) return;
            auto it = next.find(id);
            if (it == next.end()) return;
            path.push_back(id);
            for (auto& n : it->second) walk(n);
            path.pop_back();
        };
        walk(start);
        done.insert(start);
    }
}

void CheckChains(const std::vector<ReadCell>& cells) {
    for (const char* lib : {"terrain", "building", "unit"}) {
        std::vector<std::string> order;
        std::map<std::string, Values> next;
        std::map<std::string, ReadCell> where;
        bool terrain = std::string(lib) == "terrain";
        for (auto& c : cells) {
            if (c.library != lib) continue;
            if (c.column == "id" && std::find(order.begin(), order.end(), c.id) == order.end()) order.push_back(c.id);
            if (terrain && c.column == "winter") {
                next[c.id] = {c.value};  // a later cell replaces the winter terrain
                where[c.id] = c;
            } else if (!terrain && c.column == "action" && Before(c.value, '=') == "upgrade") {
                for (auto& id : SettingIds(c)) next[c.id].push_back(id);
                where.emplace(c.id, c);
            }
        }
        Cycles(order, next, where, terrain ? "the winter terrain" : "the upgrade");
    }
}

// --- maps ---------------------------------------------------------------------------------------

// Every map file and layer file a map names is there, inside its folder, and reads.
void CheckMaps(const std::vector<ReadCell>& cells) {
    if (!Libraries::LSys::tem || !Libraries::LSys::tem->maps) return;
    auto& maps = *Libraries::LSys::tem->maps;
    std::map<std::string, ReadCell> where;
    for (auto& c : cells)
        if (c.library == "map" && (c.column == "file" || c.column == "folder" || (c.column == "id" && !where.count(c.id))))
            where[c.id] = c;
    for (auto* map : maps.Values()) {
        auto cell = where.find(map->id);
        if (cell == where.end()) continue;  // from a save, not read
        if (map->folder.empty()) {
            Report(cell->second, "names no map file");
            continue;
        }
        try {
            qe::IniFile ini = map->Config();
            for (auto& section : ini.sections) {
                if (const std::string* gen = section.Find("generate")) {
                    auto* m = Mgmt("mapgeneration");
                    if (m && !m->GetBase(*gen)) Unknown(cell->second, "mapgeneration", *gen);
                    continue;
                }
                auto count = Tools::ConvertHelper::ParseInt(section.Get("layer"));
                for (int i = 0; count && i < *count; ++i) map->Layer(section.Get("format"), i);
            }
        } catch (const std::exception& e) {
            Report(cell->second, e.what());
        }
    }
}

// A spell that names no action does nothing when it is cast.
void CheckSpells(const std::vector<ReadCell>& cells) {
    auto* spells = Libraries::L::b ? Libraries::L::b->spells : nullptr;
    if (!spells) return;
    std::set<std::string> told;
    for (auto& c : cells)
        if (c.library == "spell" && c.column == "id" && spells->ContainsKey(c.id) &&
            (*spells)[c.id].action.actions.empty() && told.insert(c.id).second)
            Report(c, "the spell names no action");
}

}  // namespace

void CheckReferences(const std::vector<ReadCell>& cells) {
    for (auto& cell : cells) {
        if (cell.column == "req" || cell.column == "actionreq" || cell.column == "reqTarget") {
            CheckRequirement(cell);
            continue;
        }
        for (auto& ref : Table()) {
            if (!Matches(ref, cell)) continue;
            for (auto& value : ref.take(cell))
                if (!ref.target.exists(value, cell)) Unknown(cell, ref.target.name, value);
        }
    }
    CheckChains(cells);
    CheckMaps(cells);
    CheckSpells(cells);
}

}  // namespace Rules
