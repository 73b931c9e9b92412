#pragma once
// A grid of field prices for one player and movement type, and the search state of its nodes.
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
    // Search bookkeeping: which search last touched the node, and its place in the open order.
    uint32_t searchId = 0;
    uint32_t openSeq = 0;
    bool closed = false;

    Node() = default;
    Node(float price, int x, int y) : walkable(price != 0), gridX(x), gridY(y), price(price) {}
    int fCost() const { return gCost + hCost; }
};

class PGrid {
public:
    int gridSizeX = 0;
    int gridSizeY = 0;
    std::vector<Node> nodes;  // [x * gridSizeY + y]

    PGrid() = default;
    // prices[x][y]
    explicit PGrid(const std::vector<std::vector<float>>& prices);
    PGrid(int width, int height, const std::vector<float>& pricesXMajor);

    Node& At(int x, int y) { return nodes[static_cast<size_t>(x) * gridSizeY + y]; }
    const Node& At(int x, int y) const { return nodes[static_cast<size_t>(x) * gridSizeY + y]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < gridSizeX && y < gridSizeY; }
    // Neighbours in the fixed order of the search; off-grid positions are skipped.
    std::vector<Node*> GetNeighbours(const Node& node, DistanceType type);

    // Raised by each search so stale node values of earlier searches are ignored.
    uint32_t searches = 0;
};

int GetDistance(const Node& a, const Node& b);

// A* from start to target; the fields after the start up to the target, empty when unreachable
// or when start is the target. Off-grid ends are an IndexError.
std::vector<PPoint> FindPath(PGrid& grid, PPoint start, PPoint target, DistanceType type, bool ignorePrices);

}  // namespace Pathfinding
