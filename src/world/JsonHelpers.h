#pragma once
// Small pieces of the save format shared by the world's records.
#include <nlohmann/json.hpp>

#include "library/KVector.h"

namespace Game {

inline nlohmann::json PosJson(const Tools::KVector& p) { return nlohmann::json::array({p.x, p.y, p.level}); }
inline Tools::KVector PosFrom(const nlohmann::json& j) {
    return {j.at(0).get<int>(), j.at(1).get<int>(), j.at(2).get<int>()};
}

}  // namespace Game

#include "library/Errors.h"
#include "map/MapOverlay.h"

namespace Game {

// Overlays are mostly zero: only the set cells are written, as [x, y, value] per level.
inline nlohmann::json OverlayJson(const Maps::MapOverlay& o) {
    nlohmann::json out = nlohmann::json::array();
    for (auto& [id, grids] : o.data) {
        nlohmann::json levels = nlohmann::json::array();
        for (auto& g : grids) {
            nlohmann::json cells = nlohmann::json::array();
            for (int x = 0; x < g.Width(); ++x)
                for (int y = 0; y < g.Height(); ++y)
                    if (int v = g.At(x, y)) cells.push_back({x, y, v});
            levels.push_back({{"w", g.Width()}, {"h", g.Height()}, {"set", cells}});
        }
        out.push_back({id, levels});
    }
    return out;
}

inline void OverlayFrom(const nlohmann::json& j, Maps::MapOverlay& o) {
    o.data.clear();
    for (auto& e : j) {
        std::vector<Maps::Grid<int>> grids;
        for (auto& l : e.at(1)) {
            int w = l.at("w").get<int>(), h = l.at("h").get<int>();
            if (w < 0 || h < 0 || w > 100000 || h > 100000) throw Tools::FormatError("An overlay has the size " + std::to_string(w) + "x" + std::to_string(h));
            Maps::Grid<int> g(w, h, 0);
            for (auto& c : l.at("set")) g.At(c.at(0).get<int>(), c.at(1).get<int>()) = c.at(2).get<int>();
            grids.push_back(std::move(g));
        }
        o.data.Set(e.at(0).get<std::string>(), std::move(grids));
    }
}

}  // namespace Game
