#include "map/MapOverlay.h"

#include <algorithm>

#include "library/Errors.h"
#include "map/GameMapData.h"
#include "map/MapContext.h"

namespace Maps {

namespace {
const Grid<int>& LevelGrid(const std::vector<Grid<int>>& grids, const Tools::KVector& pos) {
    if (pos.level < 0 || pos.level >= static_cast<int>(grids.size()))
        throw Tools::IndexError("Level " + std::to_string(pos.level) + " has no overlay grid");
    return grids[pos.level];
}
}  // namespace

void MapOverlay::Set(const std::string& id, const Tools::KVector& pos, int val) {
    auto* grids = data.Find(id);
    if (!grids) {
        GameMapData* map = MapContext::Data();
        size_t levels = map ? map->levels.size() : 0;
        grids = &data.Add(id, std::vector<Grid<int>>(levels, Grid<int>(MapContext::Width(), MapContext::Height(), 0)));
    }
    const_cast<Grid<int>&>(LevelGrid(*grids, pos)).At(pos.x, pos.y) = val;
}

int MapOverlay::Get(const std::string& id, const Tools::KVector& pos) const {
    const auto* grids = data.Find(id);
    if (!grids) return 0;
    return LevelGrid(*grids, pos).At(pos.x, pos.y);
}

void MapOverlay::Add(const std::string& id, const Tools::KVector& pos, int val) {
    Set(id, pos, std::max(0, Get(id, pos) + val));
}

void MapOverlay::Add(const std::string& id, const std::vector<Tools::KVector>& positions, int val) {
    for (const auto& p : positions) Add(id, p, val);
}

void MapOverlay::Claim(const std::string& id, const Tools::KVector& pos) { Set(id, pos, std::max(1, Get(id, pos))); }

int MapOverlay::Highest(const std::vector<MapOverlay*>& keepers, const std::string& id, const Tools::KVector& pos) {
    int best = -1, bestVal = 0;
    for (size_t i = 0; i < keepers.size(); ++i) {
        int v = keepers[i] ? keepers[i]->Get(id, pos) : 0;
        if (v > bestVal) {
            bestVal = v;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void to_json(nlohmann::json& j, const MapOverlay& o) { j = {{"data", o.data}}; }
void from_json(const nlohmann::json& j, MapOverlay& o) { j.at("data").get_to(o.data); }

}  // namespace Maps
