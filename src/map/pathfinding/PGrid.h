#pragma once
// A grid of field prices for one player and movement type, and the search state of its fields.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Pathfinding {

enum class DistanceType { Euclidean = 0, Manhattan = 1 };

struct PPoint {
    int x = 0;
    int y = 0;
    PPoint() = default;
    PPoint(int x, int y) : x(x), y(y) {}
    PPoint& Set(int nx, int ny) {
        x = nx;
        y = ny;
        return *this;
    }
    bool operator==(const PPoint&) const = default;
    int GetHashCode() const { return x ^ y; }
};

struct Node {
    bool walkable = false;  // exactly when price is not 0
    int gridX = 0;
    int gridY = 0;
    float price = 0;  // action points to enter the field
    int gCost = 0;
    int hCost = 0;
    Node* parent = nullptr;

    Node() = default;
    Node(float price, int x, int y) : walkable(price != 0), gridX(x), gridY(y), price(price) {}
    int fCost() const { return gCost + hCost; }
};

class PGrid {
  public:
    int gridSizeX = 0;
    int gridSizeY = 0;

    PGrid() = default;
    // prices[x][y]
    explicit PGrid(const std::vector<std::vector<float>>& prices);
    PGrid(int width, int height, std::vector<float> pricesXMajor);

    // The nodes are made on first use: a search reads the prices alone. Writable access marks
    // the prices for a refresh before the next search.
    Node& At(int x, int y) {
        pricesChanged_ = true;
        return Nodes()[static_cast<size_t>(x) * gridSizeY + y];
    }
    const Node& At(int x, int y) const { return Nodes()[static_cast<size_t>(x) * gridSizeY + y]; }
    float Price(int x, int y) const {
        const size_t i = static_cast<size_t>(x) * gridSizeY + y;
        return nodes_.empty() ? prices_[i] : nodes_[i].price;
    }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < gridSizeX && y < gridSizeY; }
    // Neighbours in the fixed order of the search; off-grid positions are skipped.
    std::vector<Node*> GetNeighbours(const Node& node, DistanceType type);

    // Search state by cell. The cells have a border of blocked ones round the grid, so a neighbour
    // is never off the grid: the cell of (x, y) is (x + 1) * stride + y + 1.
    struct Cell {
        // This search's cost from the start while the field is unseen or open; below every cost
        // once closed or when blocked, so one comparison tells whether a step improves on it.
        int g;
        // When the field first entered the open list << 3, and the direction it was last reached from.
        // The order sits beside the cost: a field reached again reads both from one cache line.
        uint32_t orderDir;
        int Dir() const { return static_cast<int>(orderDir & 7); }
    };
    static constexpr int Unseen = INT32_MAX, Closed = INT32_MIN, Blocked = INT32_MIN + 1;
    // The order of a field takes the 29 bits above its direction.
    static constexpr size_t kMaxCells = size_t{1} << 29;
    struct Scratch {
        int stride = 0;
        std::vector<Cell> cells;
        // price * 10 truncated by cell (0 = not walkable), apart from the cells: every neighbour
        // reads it, and two bytes a field keep a large map's search in fewer cache lines. Prices
        // past what two bytes hold take the wide list instead.
        std::vector<uint16_t> steps;
        std::vector<int32_t> wideSteps;
        int Step(size_t cell) const { return wideSteps.empty() ? steps[cell] : wideSteps[cell]; }
        // The cells the last search reached, by order: a new search resets only those. A search that
        // reached more than the list holds, or did not finish, leaves kAll, and the next one resets
        // every cell. Its last place takes every write past the others.
        std::vector<int> reached;
        static constexpr uint32_t kAll = UINT32_MAX;
        uint32_t reachedCount = kAll;
        int minStep = 0, maxStep = 0;                 // over walkable fields
        int start = 0, target = 0;                    // cells of the last search's ends
        bool euclidean = true, ignorePrices = false;  // the last search's neighbours and steps
    };
    // The state for a new search: every cell unseen or blocked.
    Scratch& Search();
    // Writes the search values of the last search back into the nodes (tests and debugging).
    void SyncNodes();

  private:
    std::vector<Node>& Nodes() const;
    std::vector<float> prices_;        // [x * gridSizeY + y] until the nodes are made
    mutable std::vector<Node> nodes_;  // [x * gridSizeY + y]
    Scratch scratch_;
    bool pricesChanged_ = true;
};

int GetDistance(const Node& a, const Node& b);

// A* from start to target; the fields after the start up to the target, empty when unreachable
// or when start is the target. Off-grid ends are an IndexError.
std::vector<PPoint> FindPath(PGrid& grid, PPoint start, PPoint target, DistanceType type, bool ignorePrices);

}  // namespace Pathfinding
