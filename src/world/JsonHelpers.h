#pragma once
// Small pieces of the save format shared by the world's records.
#include <nlohmann/json.hpp>

#include "library/Errors.h"
#include "library/KVector.h"

namespace Game {

inline nlohmann::json PosJson(const Tools::KVector& p) { return nlohmann::json::array({p.x, p.y, p.level}); }
inline Tools::KVector PosFrom(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 3) throw Tools::FormatError("The position " + j.dump() + " is not x, y and level");
    return {j.at(0).get<int>(), j.at(1).get<int>(), j.at(2).get<int>()};
}

// A saved field that is a position (Tools::Saved::F<Game::AsPos>).
struct AsPos {
    static nlohmann::json Write(const Tools::KVector& p) { return PosJson(p); }
    static void Read(const nlohmann::json& j, Tools::KVector& p) { p = PosFrom(j); }
};

}  // namespace Game

#include "library/Errors.h"
#include "map/MapOverlay.h"

namespace Game {

// Overlays are mostly zero: only the set cells are written, as [x, y, value] per level.
inline nlohmann::json OverlayJson(const Maps::MapOverlay& o) {
    nlohmann::json out = nlohmann::json::array();
    for (auto& [id, levels] : o.data) {
        nlohmann::json list = nlohmann::json::array();
        for (auto& l : levels) {
            nlohmann::json cells = nlohmann::json::array();
            l.ForEachSet([&](int x, int y, int v) { cells.push_back({x, y, v}); });
            list.push_back({{"w", l.Width()}, {"h", l.Height()}, {"set", std::move(cells)}});
        }
        out.push_back({id, std::move(list)});
    }
    return out;
}

// Reads the set cells, or a level saved as its full grid.
inline void OverlayFrom(const nlohmann::json& j, Maps::MapOverlay& o) {
    o.data.clear();
    for (auto& e : j) o.data.Set(e.at(0).get<std::string>(), e.at(1).get<std::vector<Maps::OverlayLevel>>());
}

// A saved field that is an overlay of set cells (Tools::Saved::F<Game::SetCells>).
struct SetCells {
    static nlohmann::json Write(const Maps::MapOverlay& o) { return OverlayJson(o); }
    static void Read(const nlohmann::json& j, Maps::MapOverlay& o) { OverlayFrom(j, o); }
};

}  // namespace Game
