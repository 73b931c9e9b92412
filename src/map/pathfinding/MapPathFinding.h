#pragma once
// The path cache of one map level and one season: one price grid per player and movement type,
// built on first use, and an A* search over it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "library/KVector.h"
#include "map/pathfinding/PGrid.h"

namespace Maps {

class MapPathFinding {
  public:
    // Price of entering field (x, y) of the level for a player and movement type; 0 = impassable.
    using CostSource = std::function<int(int player, const std::string& movement, int x, int y)>;

    // The source defaults to the running map's summer terrain and the player's "moveCost" modifiers.
    explicit MapPathFinding(int level, CostSource source = {});

    static std::string Key(int player, const std::string& movement);
    Pathfinding::PGrid& Get(int player, const std::string& movement);
    void CalcGrid(int player, const std::string& movement);
    void ResetAll();

    std::vector<Pathfinding::PPoint> Path(int player, const std::string& movement, const Tools::KVector& start,
                                          const Tools::KVector& end);
    // Action points of the path (start excluded); 0 when there is none.
    int Cost(int player, const std::string& movement, const Tools::KVector& start, const Tools::KVector& end);
    int CostNode(int player, const std::string& movement, const Tools::KVector& pos);

    int Level() const { return _id; }
    size_t GridCount() const { return _grids.size(); }

    // The running map's price of a field: terrain cost through the modifiers; impassable terrain stays so.
    static int TerrainCost(int level, int player, const std::string& movement, int x, int y);
    // TerrainCost of every field of the level, [x * height + y].
    static std::vector<int> TerrainCosts(int level, int player, const std::string& movement);

  private:
    struct Cached {
        Pathfinding::PGrid grid;
        // Recent answers: the game asks the same path for the click, the confirmation and the walk.
        std::unordered_map<uint64_t, std::vector<Pathfinding::PPoint>> paths;
    };
    Cached& Entry(int player, const std::string& movement);
    void DropIfStale();

    std::map<std::string, std::unique_ptr<Cached>> _grids;
    int _id = 0;
    CostSource _source;  // none: the running map's terrain, the whole level at once
    long _version = 0;
};

}  // namespace Maps
