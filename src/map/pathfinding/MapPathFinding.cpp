/*
 * Answers path and price questions for one map level from cached price grids. Path, Cost, CostNode
 * and Get go through Entry, which empties the cache when the world's move cost version has changed
 * and has CalcGrid build a missing grid. Found paths are stored beside their grid, so both are
 * dropped together.
 */
#include "map/pathfinding/MapPathFinding.h"

#include <algorithm>

#include "map/MapContext.h"
#include "map/MapWorld.h"

namespace Maps {

using Pathfinding::PGrid;
using Pathfinding::PPoint;

MapPathFinding::MapPathFinding(int level, CostSource source) : _id(level), _source(std::move(source)) {
    _version = MapContext::World().MoveCostVersion();
}

std::string MapPathFinding::Key(int player, const std::string& movement) {
    return std::to_string(player) + "-" + movement;
}

void MapPathFinding::DropIfStale() {
    long v = MapContext::World().MoveCostVersion();
    if (v != _version) {
        _grids.clear();
        _version = v;
    }
}

// The reference lasts only until the entry is dropped or CalcGrid replaces it.
MapPathFinding::Cached& MapPathFinding::Entry(int player, const std::string& movement) {
    DropIfStale();
    auto it = _grids.find(Key(player, movement));
    if (it == _grids.end()) {
        CalcGrid(player, movement);
        it = _grids.find(Key(player, movement));
    }
    return *it->second;
}

PGrid& MapPathFinding::Get(int player, const std::string& movement) { return Entry(player, movement).grid; }

void MapPathFinding::CalcGrid(int player, const std::string& movement) {
    int w = MapContext::Width(), h = MapContext::Height();
    std::vector<float> prices(static_cast<size_t>(w) * h);
    if (!_source) {
        auto costs = TerrainCosts(_id, player, movement);
        // A shorter cost list leaves the remaining fields at 0, impassable; a longer one is cut
        // off.
        std::copy(costs.begin(), costs.begin() + static_cast<std::ptrdiff_t>(std::min(costs.size(), prices.size())),
                  prices.begin());
    } else {
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                prices[static_cast<size_t>(x) * h + y] = static_cast<float>(_source(player, movement, x, y));
    }
    auto entry = std::make_unique<Cached>();
    entry->grid = PGrid(w, h, std::move(prices));
    // Replaces an existing grid of this key along with the paths found on it.
    _grids[Key(player, movement)] = std::move(entry);
}

void MapPathFinding::ResetAll() { _grids.clear(); }

std::vector<PPoint> MapPathFinding::Path(int player, const std::string& movement, const Tools::KVector& start,
                                         const Tools::KVector& end) {
    Cached& c = Entry(player, movement);
    // Packs four 16-bit coordinates into one key: (1, 2) to (3, 4) gives 0x0001000200030004.
    uint64_t key = (static_cast<uint64_t>(static_cast<uint16_t>(start.x)) << 48) |
                   (static_cast<uint64_t>(static_cast<uint16_t>(start.y)) << 32) |
                   (static_cast<uint64_t>(static_cast<uint16_t>(end.x)) << 16) | static_cast<uint16_t>(end.y);
    if (auto it = c.paths.find(key); it != c.paths.end()) return it->second;
    auto path =
        Pathfinding::FindPath(c.grid, {start.x, start.y}, {end.x, end.y}, Pathfinding::DistanceType::Euclidean, false);
    // Empty results are stored too, so an unreachable target is not searched again. A full store
    // of 64 is emptied before the next path goes in.
    if (c.paths.size() >= 64) c.paths.clear();
    c.paths.emplace(key, path);
    return path;
}

int MapPathFinding::Cost(int player, const std::string& movement, const Tools::KVector& start,
                         const Tools::KVector& end) {
    auto path = Path(player, movement, start, end);
    PGrid& grid = Get(player, movement);
    int sum = 0;
    // Adds plain entry prices without the search's extra weight for diagonal steps: a path over
    // prices 2, 2 and 3 costs 7 in any direction.
    for (const PPoint& p : path) sum += static_cast<int>(grid.Price(p.x, p.y));
    return sum;
}

int MapPathFinding::CostNode(int player, const std::string& movement, const Tools::KVector& pos) {
    PGrid& grid = Get(player, movement);
    if (!grid.Inside(pos.x, pos.y)) return 0;
    return static_cast<int>(grid.Price(pos.x, pos.y));
}

}  // namespace Maps
