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

PGrid::Scratch& PGrid::Search() {
    const size_t n = nodes.size();
    if (scratch_.step.size() != n) {
        scratch_.step.resize(n);
        scratch_.cells.assign(n, Cell{0, -1, 0, 0});
        scratch_.search = 0;
        pricesChanged_ = true;
    }
    if (pricesChanged_) {
        scratch_.minStep = INT32_MAX;
        scratch_.maxStep = 0;
        for (size_t i = 0; i < n; ++i) {
            int st = nodes[i].walkable ? static_cast<int>(nodes[i].price * 10.0) : 0;
            scratch_.step[i] = st;
            if (nodes[i].walkable) {
                scratch_.minStep = std::min(scratch_.minStep, st);
                scratch_.maxStep = std::max(scratch_.maxStep, st);
            }
        }
        pricesChanged_ = false;
    }
    // Wrapping the counter would make old states look current; start over instead.
    if (scratch_.search >= 0x7ffffffeu) {
        for (Cell& c : scratch_.cells) c.state = 0;
        scratch_.search = 0;
    }
    ++scratch_.search;
    return scratch_;
}

void PGrid::SyncNodes() {
    for (size_t i = 0; i < nodes.size() && i < scratch_.cells.size(); ++i) {
        const Cell& c = scratch_.cells[i];
        bool touched = c.state >> 1 == scratch_.search;
        nodes[i].gCost = touched ? c.g : 0;
        nodes[i].hCost = touched ? GetDistance(nodes[i], nodes[scratch_.target]) : 0;
        nodes[i].parent = touched && c.parent >= 0 ? &nodes[c.parent] : nullptr;
    }
}

namespace {
// An open-list entry. The open list is a heap ordered exactly like the linear scan it stands for:
// lowest fCost, then lowest hCost (both in key), then the node that entered the open list first.
struct Open {
    uint64_t key;  // fCost << 32 | hCost
    uint32_t seq;
    int node;
};
inline bool Before(const Open& a, const Open& b) { return a.key != b.key ? a.key < b.key : a.seq < b.seq; }

// A 4-ary min-heap: shallower than a binary one, so fewer cache misses per operation.
class OpenHeap {
public:
    void Clear() { items_.clear(); }
    bool Empty() const { return items_.empty(); }
    void Push(const Open& e) {
        size_t i = items_.size();
        items_.push_back(e);
        while (i > 0) {
            size_t p = (i - 1) / 4;
            if (!Before(e, items_[p])) break;
            items_[i] = items_[p];
            i = p;
        }
        items_[i] = e;
    }
    Open Pop() {
        Open top = items_[0];
        Open last = items_.back();
        items_.pop_back();
        const size_t n = items_.size();
        if (n == 0) return top;
        size_t i = 0;
        while (true) {
            size_t c = 4 * i + 1;
            if (c >= n) break;
            size_t best = c;
            size_t end = c + 4 < n ? c + 4 : n;
            for (size_t k = c + 1; k < end; ++k)
                if (Before(items_[k], items_[best])) best = k;
            if (!Before(items_[best], last)) break;
            items_[i] = items_[best];
            i = best;
        }
        items_[i] = last;
        return top;
    }

private:
    std::vector<Open> items_;
};

// Open entries by fCost in a ring of buckets, each a small heap by (hCost, order). With every step
// costing at least its estimate, fCost never falls below the one taken last, so the ring only has to
// span the largest step; the order taken is exactly the heap's.
class BucketQueue {
public:
    // start: the fCost of the first entry; every later one lies within maxEdge above the last taken.
    void Reset(int maxEdge, uint64_t start) {
        size_t want = static_cast<size_t>(maxEdge) + 16;
        if (ring_.size() < want) ring_.resize(want);
        for (auto& b : ring_) b.clear();
        size_ = ring_.size();
        current_ = start;
        count_ = 0;
    }
    bool Empty() const { return count_ == 0; }
    void Push(const Open& e) {
        auto& b = ring_[(e.key >> 32) % size_];
        b.push_back({(e.key & 0xffffffffu) << 32 | e.seq, e.node});
        std::push_heap(b.begin(), b.end(), Later);
        ++count_;
    }
    Open Pop() {
        while (ring_[current_ % size_].empty()) ++current_;
        auto& b = ring_[current_ % size_];
        std::pop_heap(b.begin(), b.end(), Later);
        Entry e = b.back();
        b.pop_back();
        --count_;
        return {current_ << 32 | (e.sub >> 32), static_cast<uint32_t>(e.sub), e.node};
    }

private:
    struct Entry {
        uint64_t sub;  // hCost << 32 | order
        int node;
    };
    static bool Later(const Entry& a, const Entry& b) { return a.sub > b.sub; }
    std::vector<std::vector<Entry>> ring_;
    size_t size_ = 1;
    uint64_t current_ = 0;
    size_t count_ = 0;
};

inline int Distance(int dx, int dy) {
    dx = dx < 0 ? -dx : dx;
    dy = dy < 0 ? -dy : dy;
    return dx < dy ? 14 * dx + 10 * (dy - dx) : 14 * dy + 10 * (dx - dy);
}
}  // namespace

namespace {
template <class Queue>
std::vector<PPoint> Search(PGrid& grid, PGrid::Scratch& sc, Queue& heap, PPoint start, PPoint target, DistanceType type,
                           bool ignorePrices) {
    const uint32_t open = sc.search * 2, closed = open + 1;
    const int sx = grid.gridSizeX, sy = grid.gridSizeY;
    const int startIdx = start.x * sy + start.y, targetIdx = target.x * sy + target.y;
    PGrid::Cell* const c = sc.cells.data();
    const int* const step = sc.step.data();

    uint32_t seq = 0;
    c[startIdx] = PGrid::Cell{0, -1, open, seq++};
    // The start is taken first whatever its key; its true estimate keeps the keys rising from there.
    const uint64_t startH = static_cast<uint64_t>(Distance(start.x - target.x, start.y - target.y));
    heap.Push({startH << 32 | startH, 0, startIdx});

    static constexpr int dirs8[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    static constexpr int dirs4[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const auto* dirs = type == DistanceType::Euclidean ? dirs8 : dirs4;
    const int dirCount = type == DistanceType::Euclidean ? 8 : 4;
    int offset[8], dist[8];
    for (int d = 0; d < dirCount; ++d) {
        offset[d] = dirs[d][0] * sy + dirs[d][1];
        dist[d] = dirs[d][0] != 0 && dirs[d][1] != 0 ? 14 : 10;
    }

    while (!heap.Empty()) {
        const Open top = heap.Pop();
        const int cur = top.node;
        if (c[cur].state == closed) continue;  // a later entry of a node reached again more cheaply
        c[cur].state = closed;

        if (cur == targetIdx) {
            std::vector<PPoint> path;
            for (int n = targetIdx; n != startIdx; n = c[n].parent) path.emplace_back(n / sy, n % sy);
            std::reverse(path.begin(), path.end());
            return path;
        }

        const int cx = cur / sy, cy = cur % sy;
        const int gCur = c[cur].g;
        const bool inner = cx > 0 && cy > 0 && cx < sx - 1 && cy < sy - 1;
        for (int d = 0; d < dirCount; ++d) {
            if (!inner) {
                int nx = cx + dirs[d][0], ny = cy + dirs[d][1];
                if (nx < 0 || ny < 0 || nx >= sx || ny >= sy) continue;
            }
            const int nb = cur + offset[d];
            const int price = step[nb];
            if (price == 0) continue;
            PGrid::Cell& n = c[nb];
            if (n.state == closed) continue;
            const int newCost = gCur + dist[d] * (ignorePrices ? 1 : price);
            const bool seen = n.state == open;
            if (!seen || newCost < n.g) {
                if (!seen) {
                    n.state = open;
                    n.seq = seq++;
                }
                const int h = Distance(cx + dirs[d][0] - target.x, cy + dirs[d][1] - target.y);
                n.g = newCost;
                n.parent = cur;
                heap.Push({static_cast<uint64_t>(static_cast<uint32_t>(newCost + h)) << 32 | static_cast<uint32_t>(h),
                           n.seq, nb});
            }
        }
    }
    return {};
}
}  // namespace

std::vector<PPoint> FindPath(PGrid& grid, PPoint start, PPoint target, DistanceType type, bool ignorePrices) {
    if (!grid.Inside(start.x, start.y) || !grid.Inside(target.x, target.y))
        throw Tools::IndexError("Path end outside the grid");
    PGrid::Scratch& sc = grid.Search();
    sc.target = target.x * grid.gridSizeY + target.y;
    int maxStep = ignorePrices ? 1 : sc.maxStep;
    bool consistent = ignorePrices || sc.minStep >= 1;
    if (consistent && maxStep <= 4096) {
        static thread_local BucketQueue buckets;
        buckets.Reset(14 * maxStep, static_cast<uint64_t>(Distance(start.x - target.x, start.y - target.y)));
        return Search(grid, sc, buckets, start, target, type, ignorePrices);
    }
    static thread_local OpenHeap heap;
    heap.Clear();
    return Search(grid, sc, heap, start, target, type, ignorePrices);
}

}  // namespace Pathfinding
