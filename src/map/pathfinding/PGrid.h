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

    // Writable access marks the prices for a refresh before the next search.
    Node& At(int x, int y) {
        pricesChanged_ = true;
        return nodes[static_cast<size_t>(x) * gridSizeY + y];
    }
    const Node& At(int x, int y) const { return nodes[static_cast<size_t>(x) * gridSizeY + y]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < gridSizeX && y < gridSizeY; }
    // Neighbours in the fixed order of the search; off-grid positions are skipped.
    std::vector<Node*> GetNeighbours(const Node& node, DistanceType type);

    // Search state in flat arrays indexed like nodes. The state bytes are the only ones every
    // neighbour test reads, so they are kept apart and small; they start each search as a copy of
    // the blocked fields, so nothing of an earlier search takes part. Above the three flags a state
    // holds the direction the node was reached from, in place of a parent index.
    enum : uint8_t { Untouched = 0, Open = 1, Closed = 2, Blocked = 4, Flags = 7, DirShift = 3 };
    struct Field {
        int g;     // this search's cost from the start
        int step;  // price * 10 truncated; 0 = not walkable
    };
    struct Scratch {
        std::vector<Field> fields;     // what a neighbour test reads after the state, side by side
        std::vector<uint8_t> blocked;  // Blocked where step is 0
        std::vector<uint8_t> state;
        std::vector<uint32_t> seq;  // when the node entered the open list
        int minStep = 0, maxStep = 0;  // over walkable fields
        int start = 0, target = 0;     // node indexes of the last search's ends
        bool euclidean = true;         // the last search's neighbours
    };
    Scratch& Search();
    // Writes the search values of the last search back into the nodes (tests and debugging).
    void SyncNodes();

private:
    Scratch scratch_;
    bool pricesChanged_ = true;
};

int GetDistance(const Node& a, const Node& b);

// A* from start to target; the fields after the start up to the target, empty when unreachable
// or when start is the target. Off-grid ends are an IndexError.
std::vector<PPoint> FindPath(PGrid& grid, PPoint start, PPoint target, DistanceType type, bool ignorePrices);

}  // namespace Pathfinding
