#include "world/SaveCheck.h"

#include <climits>
#include <cmath>
#include <vector>

#include "library/Errors.h"
#include "library/L.h"
#include "world/C.h"
#include "world/GameData.h"

namespace Game {

namespace {

[[noreturn]] void Fail(const std::string& why) { throw Tools::FormatError(why); }

std::string Text(const Tools::KVector& p) {
    return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.level);
}

struct Checker {
    const GameData& g;
    const Libraries::L& lib;

    void Pos(const Tools::KVector& p, const std::string& what) const {
        if (p.level < 0 || p.level >= static_cast<int>(g.map.levels.size()))
            Fail(what + " stands on the level " + std::to_string(p.level) + ", which the map does not have");
        auto& l = g.map.levels[static_cast<size_t>(p.level)];
        if (p.x < 0 || p.y < 0 || p.x >= l.Width() || p.y >= l.Height())
            Fail(what + " stands at " + Text(p) + ", outside its level of " + std::to_string(l.Width()) + "x" +
                 std::to_string(l.Height()));
    }

    template <class M>
    void Known(const M* mgmt, const std::string& id, const std::string& kind, const std::string& what) const {
        if (!mgmt || !mgmt->ContainsKey(id)) Fail(what + " names the " + kind + " " + id + ", which the saved library lacks");
    }

    template <class Map>
    void Resources(const Map& m, const std::string& what, bool buildTime = false) const {
        for (auto& [rid, amount] : m) {
            (void)amount;
            if (buildTime && rid == C::BuildRes) continue;
            Known(lib.res, rid, "resource", what);
        }
    }

    // The map on screen and the overlays take every level to be the map's size.
    void Map() const {
        auto& map = g.map;
        if (map.levels.empty()) Fail("the map has no levels");
        int w = map.width, h = map.height;
        if (w <= 0 || h <= 0) Fail("the map has the size " + std::to_string(w) + "x" + std::to_string(h));
        auto same = [&](int gw, int gh, const std::string& what) {
            if (gw != w || gh != h)
                Fail(what + " is " + std::to_string(gw) + "x" + std::to_string(gh) + " on a map of " + std::to_string(w) +
                     "x" + std::to_string(h));
        };
        for (size_t i = 0; i < map.levels.size(); ++i) {
            auto& l = map.levels[i];
            std::string what = "the map level " + std::to_string(i);
            if (l.terrains.empty()) Fail(what + " has no terrain");
            for (auto* layers : {&l.terrains, &l.winterTerrains})
                for (auto& t : *layers) same(t.Width(), t.Height(), "a terrain layer of " + what);
            same(l.improvement.Width(), l.improvement.Height(), "the improvements of " + what);
            same(l.resGenerate.Width(), l.resGenerate.Height(), "the deposits of " + what);
        }
        if (map.standard < 0 || map.standard >= static_cast<int>(map.levels.size()))
            Fail("the map's surface is the level " + std::to_string(map.standard) + ", which it does not have");
    }

    void Element(const MapElements::BuildingUnitData& d, const std::string& kind, size_t index) const {
        std::string what = "the " + kind + " " + std::to_string(index) + " (" + d.type + ")";
        if (kind == "unit") Known(lib.units, d.type, "unit type", what);
        else Known(lib.buildings, d.type, "building type", what);
        Pos(d.pos, what);
        for (auto [value, name] : {std::pair{d.ap, "ap"}, {d.apMax, "apMax"}, {d.hp, "hp"}, {d.hpMax, "hpMax"}})
            if (value < 0) Fail(what + " has the negative " + name + " " + std::to_string(value));
        Resources(d.constructionOrg, what);
        if (d.construction) Resources(*d.construction, what, true);
    }

    void Run() const {
        Map();
        for (auto& p : g.players.players) {
            std::string what = "the player " + std::to_string(p->id) + " (" + p->name + ")";
            Known(lib.nations, p->nation, "nation", what);
            auto& fog = p->fog.visible;
            if (fog.empty()) continue;
            if (fog.size() != g.map.levels.size())
                Fail(what + " has fog for " + std::to_string(fog.size()) + " levels on a map of " +
                     std::to_string(g.map.levels.size()));
            for (size_t i = 0; i < fog.size(); ++i) {
                auto& l = g.map.levels[i];
                if (fog[i].w != l.Width() || fog[i].h != l.Height())
                    Fail(what + " has a fog grid of " + std::to_string(fog[i].w) + "x" + std::to_string(fog[i].h) +
                         " for the level " + std::to_string(i) + " of " + std::to_string(l.Width()) + "x" +
                         std::to_string(l.Height()));
            }
        }
        for (auto* t : g.towns.GetAll()) {
            std::string what = "the town " + std::to_string(t->id) + " (" + t->name + ")";
            Pos(t->pos, what);
            Resources(t->res, what);
            for (auto& [kind, rounds] : t->resStatistic.res)
                for (auto& round : rounds) Resources(round, what);
        }
        for (size_t i = 0; i < g.units.size(); ++i) Element(*g.units[i], "unit", i);
        for (size_t i = 0; i < g.buildings.size(); ++i) Element(*g.buildings[i], "building", i);
    }
};

}  // namespace

void CheckSavedGame(const GameData& g, const Libraries::L& lib) { Checker{g, lib}.Run(); }

void CheckSavedNumbers(const nlohmann::json& root) {
    // Iterative: the value may be as deep as the reader allows.
    auto check = [](const nlohmann::json& j) {
        if (j.is_number_float()) {
            double d = j.get<double>();
            if (!std::isfinite(d)) Fail("holds a number that is not finite");
            if (d <= double(INT_MIN) - 1 || d >= double(INT_MAX) + 1.0)
                Fail("holds the number " + j.dump() + ", which the game can not count with");
        } else if (j.is_number_integer()) {
            if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(INT_MAX)
                                       : (j.get<int64_t>() < INT_MIN || j.get<int64_t>() > INT_MAX))
                Fail("holds the number " + j.dump() + ", which does not fit the game's whole numbers");
        }
    };
    check(root);
    // Only lists and records wait their turn; the values in them are looked at on the way.
    std::vector<const nlohmann::json*> todo;
    if (root.is_structured()) todo.push_back(&root);
    while (!todo.empty()) {
        const nlohmann::json* j = todo.back();
        todo.pop_back();
        for (auto& v : *j) {
            if (v.is_structured()) todo.push_back(&v);
            else check(v);
        }
    }
}

}  // namespace Game
