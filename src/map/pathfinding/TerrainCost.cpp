#include <algorithm>

#include "library/terrain/TerrainMgmt.h"
#include "map/GameMapData.h"
#include "map/MapContext.h"
#include "map/MapWorld.h"
#include "map/pathfinding/MapPathFinding.h"

namespace Maps {

int MapPathFinding::TerrainCost(int level, int player, const std::string& movement, int x, int y) {
    GameMapData* data = MapContext::Data();
    if (!data) return 0;
    const auto& terrain = data->Level(level).Terrain(x, y, false);
    int cost = terrain.MoveCost(movement);
    // A modifier may make ground dearer or closed, never open what the terrain closes.
    if (cost <= 0) return 0;
    int price = MapContext::World().MoveCostModified(player, cost, Tools::KVector(x, y, level));
    return price < 0 ? 0 : price;
}

std::vector<int> MapPathFinding::TerrainCosts(int level, int player, const std::string& movement) {
    GameMapData* data = MapContext::Data();
    const int w = MapContext::Width(), h = MapContext::Height();
    std::vector<int> costs(static_cast<size_t>(w) * h, 0);
    if (!data) return costs;
    const auto& lvl = data->Level(level);
    // A map has few terrains: each one's cost is asked once.
    std::vector<std::pair<const Libraries::Terrains::DataTerrain*, int>> known;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const auto* terrain = &lvl.Terrain(x, y, false);
            auto it = std::find_if(known.begin(), known.end(), [&](const auto& k) { return k.first == terrain; });
            if (it == known.end()) it = known.insert(known.end(), {terrain, std::max(0, terrain->MoveCost(movement))});
            costs[static_cast<size_t>(x) * h + y] = it->second;
        }
    MapContext::World().MoveCostsModified(player, level, h, costs);
    for (int& c : costs) c = std::max(0, c);
    return costs;
}

}  // namespace Maps
