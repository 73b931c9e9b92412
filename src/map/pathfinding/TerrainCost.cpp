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

}  // namespace Maps
