#include "map/pathfinding/PGrid.h"

#include <algorithm>
#include <cstdlib>

#include "library/Errors.h"

namespace Pathfinding {

PGrid::PGrid(const std::vector<std::vector<float>>& prices) {
    gridSizeX = static_cast<int>(prices.size());
    gridSizeY = gridSizeX ? static_cast<int>(prices[0].size()) : 0;
    nodes.reserve(static_cast<size_t>(gridSizeX) * gridSizeY);
    for (int x = 0; x < gridSizeX; ++x)
        for (int y = 0; y < gridSizeY; ++y) nodes.emplace_back(prices[x][y], x, y);
}

PGrid::PGrid(int width, int height, const std::vector<float>& pricesXMajor) : gridSizeX(width), gridSizeY(height) {
    nodes.reserve(static_cast<size_t>(width) * height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) nodes.emplace_back(pricesXMajor[static_cast<size_t>(x) * height + y], x, y);
}

std::vector<Node*> PGrid::GetNeighbours(const Node& node, DistanceType type) {
    std::vector<Node*> result;
    if (type == DistanceType::Manhattan) {
        static constexpr int d[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (auto& o : d)
            if (Inside(node.gridX + o[0], node.gridY + o[1])) result.push_back(&At(node.gridX + o[0], node.gridY + o[1]));
        return result;
    }
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            if (Inside(node.gridX + dx, node.gridY + dy)) result.push_back(&At(node.gridX + dx, node.gridY + dy));
        }
    return result;
}

int GetDistance(const Node& a, const Node& b) {
    int dx = std::abs(a.gridX - b.gridX);
    int dy = std::abs(a.gridY - b.gridY);
    int lo = std::min(dx, dy), hi = std::max(dx, dy);
    return 14 * lo + 10 * (hi - lo);
}

namespace {
// An open-list entry. The open list is a heap ordered exactly like the linear scan it stands for:
// lowest fCost, then lowest hCost, then the node that entered the open list first.
struct Open {
    int f;
    int h;
    uint32_t seq;
    int g;  // the node's gCost when pushed; an entry whose node has moved on is stale
    Node* node;
};
struct Worse {
    bool operator()(const Open& a, const Open& b) const {
        if (a.f != b.f) return a.f > b.f;
        if (a.h != b.h) return a.h > b.h;
        return a.seq > b.seq;
    }
};
}  // namespace

std::vector<PPoint> FindPath(PGrid& grid, PPoint start, PPoint target, DistanceType type, bool ignorePrices) {
    if (!grid.Inside(start.x, start.y) || !grid.Inside(target.x, target.y))
        throw Tools::IndexError("Path end outside the grid");
    const uint32_t search = ++grid.searches;
    Node* startNode = &grid.At(start.x, start.y);
    Node* targetNode = &grid.At(target.x, target.y);

    static thread_local std::vector<Open> heap;
    heap.clear();
    uint32_t seq = 0;
    startNode->searchId = search;
    startNode->closed = false;
    startNode->gCost = 0;
    startNode->hCost = 0;
    startNode->parent = nullptr;
    startNode->openSeq = seq++;
    heap.push_back({0, 0, startNode->openSeq, 0, startNode});

    static constexpr int dirs8[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    static constexpr int dirs4[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const auto* dirs = type == DistanceType::Euclidean ? dirs8 : dirs4;
    const int dirCount = type == DistanceType::Euclidean ? 8 : 4;
    const int sx = grid.gridSizeX, sy = grid.gridSizeY;

    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), Worse{});
        Open top = heap.back();
        heap.pop_back();
        Node* current = top.node;
        if (current->closed || top.g != current->gCost) continue;  // stale entry
        current->closed = true;

        if (current == targetNode) {
            std::vector<PPoint> path;
            for (Node* n = targetNode; n != startNode; n = n->parent) path.emplace_back(n->gridX, n->gridY);
            std::reverse(path.begin(), path.end());
            return path;
        }

        for (int d = 0; d < dirCount; ++d) {
            int nx = current->gridX + dirs[d][0], ny = current->gridY + dirs[d][1];
            if (nx < 0 || ny < 0 || nx >= sx || ny >= sy) continue;
            Node* nb = &grid.nodes[static_cast<size_t>(nx) * sy + ny];
            bool seen = nb->searchId == search;
            if (!nb->walkable || (seen && nb->closed)) continue;
            int step = ignorePrices ? 1 : static_cast<int>(nb->price * 10.0);
            int dist = dirs[d][0] != 0 && dirs[d][1] != 0 ? 14 : 10;
            int newCost = current->gCost + dist * step;
            if (!seen || newCost < nb->gCost) {
                if (!seen) {
                    nb->searchId = search;
                    nb->closed = false;
                    nb->openSeq = seq++;
                }
                nb->gCost = newCost;
                nb->hCost = GetDistance(*nb, *targetNode);
                nb->parent = current;
                heap.push_back({newCost + nb->hCost, nb->hCost, nb->openSeq, newCost, nb});
                std::push_heap(heap.begin(), heap.end(), Worse{});
            }
        }
    }
    return {};
}

}  // namespace Pathfinding
