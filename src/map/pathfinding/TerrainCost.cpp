/*
 * Prices fields for one player and movement type, 0 meaning that a field cannot be entered. The
 * single-field method and the whole-map one take the same steps: the terrain's own cost, then the
 * modifiers of the map world, with a negative result raised to 0. Both answer 0 when there is no
 * map data. The whole-map list is laid out as x * height + y.
 */
#include <algorithm>
#include <array>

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
    // The quick way writes whole columns of h tiles into a buffer sized for the map, so the level
    // must have exactly that size.
    if (lvl.Width() == w && lvl.Height() == h) {
        // A map has few tile numbers: each one's cost is asked once.
        for (int x = 0; x < w && h > 0; ++x) lvl.TopTiles(false, x, costs.data() + static_cast<size_t>(x) * h);
        std::array<int, Libraries::Terrains::TerrainMgmt::Slots> byTile;
        // -1 marks a tile not asked yet. Stored costs are at least 0, so closed ground counts as
        // known too.
        byTile.fill(-1);
        // Until this loop costs holds tile numbers; each is replaced in place by its cost.
        for (int& c : costs) {
            const bool known = c >= 0 && c < static_cast<int>(byTile.size()) && byTile[static_cast<size_t>(c)] >= 0;
            if (!known) {
                int cost = std::max(0, GameMapDataLevel::TerrainOfTile(c).MoveCost(movement));
                byTile[static_cast<size_t>(c)] = cost;
            }
            c = byTile[static_cast<size_t>(c)];
        }
    } else {
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                costs[static_cast<size_t>(x) * h + y] = std::max(0, lvl.Terrain(x, y, false).MoveCost(movement));
    }
    MapContext::World().MoveCostsModified(player, level, h, costs);
    for (int& c : costs) c = std::max(0, c);
    return costs;
}

}  // namespace Maps
