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
    if (scratch_.fields.size() != n) {
        scratch_.fields.assign(n, Field{0, 0});
        scratch_.seq.assign(n, 0);
        scratch_.blocked.resize(n);
        scratch_.state.assign(n, Untouched);
        pricesChanged_ = true;
    }
    if (pricesChanged_) {
        scratch_.minStep = INT32_MAX;
        scratch_.maxStep = 0;
        for (size_t i = 0; i < n; ++i) {
            int st = nodes[i].walkable ? static_cast<int>(nodes[i].price * 10.0) : 0;
            scratch_.fields[i].step = st;
            scratch_.blocked[i] = st == 0 ? Blocked : Untouched;
            if (nodes[i].walkable) {
                scratch_.minStep = std::min(scratch_.minStep, st);
                scratch_.maxStep = std::max(scratch_.maxStep, st);
            }
        }
        pricesChanged_ = false;
    }
    std::copy(scratch_.blocked.begin(), scratch_.blocked.end(), scratch_.state.begin());
    return scratch_;
}

void PGrid::SyncNodes() {
    static constexpr int dirs8[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    static constexpr int dirs4[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    auto Parent = [&](int i) {
        const int* d = (scratch_.euclidean ? dirs8 : dirs4)[scratch_.state[static_cast<size_t>(i)] >> DirShift];
        return i - (d[0] * gridSizeY + d[1]);
    };
    for (size_t i = 0; i < nodes.size() && i < scratch_.state.size(); ++i) {
        const uint8_t st = scratch_.state[i];
        bool touched = (st & Flags) == Open || (st & Flags) == Closed;
        nodes[i].gCost = touched ? scratch_.fields[i].g : 0;
        nodes[i].hCost = touched ? GetDistance(nodes[i], nodes[scratch_.target]) : 0;
        nodes[i].parent = touched && static_cast<int>(i) != scratch_.start ? &nodes[Parent(static_cast<int>(i))] : nullptr;
    }
}

namespace {
// An open-list entry. The open list is a heap ordered exactly like the linear scan it stands for:
// lowest fCost, then lowest hCost (both in key), then the node that entered the open list first.
struct Open {
    uint64_t key;  // fCost << 32 | hCost
    uint32_t seq;
    int node;
    uint16_t x, y;  // of the node, so taking it needs no division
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
        b.push_back({(e.key & 0xffffffffu) << 32 | e.seq, e.node, e.x, e.y});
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
        return {current_ << 32 | (e.sub >> 32), static_cast<uint32_t>(e.sub), e.node, e.x, e.y};
    }

private:
    struct Entry {
        uint64_t sub;  // hCost << 32 | order
        int node;
        uint16_t x, y;
    };
    static bool Later(const Entry& a, const Entry& b) { return a.sub > b.sub; }
    std::vector<std::vector<Entry>> ring_;
    size_t size_ = 1;
    uint64_t current_ = 0;
    size_t count_ = 0;
};

// The same order when every step raises fCost (each step costs more than the estimate can fall, as
// with whole prices): a bucket gets no more entries once it is the lowest, so it is sorted once by
// (hCost, order) when reached instead of kept as a heap. Buckets are a ring of a power of two.
class SortedBuckets {
public:
    void Reset(int maxEdge, uint64_t start) {
        size_t want = 64;
        while (want < static_cast<size_t>(maxEdge) + 16) want *= 2;
        if (ring_.size() != want) ring_.resize(want);
        for (auto& b : ring_) b.clear();
        filled_.assign(want / 64, 0);
        mask_ = want - 1;
        current_ = start;
        count_ = 0;
        taken_ = 0;
        sorted_ = false;
    }
    bool Empty() const { return count_ == 0; }
    [[gnu::always_inline]] void Push(const Open& e) {
        const size_t i = (e.key >> 32) & mask_;
        ring_[i].push_back({(e.key & 0xffffffffu) << 32 | e.seq, e.node, e.x, e.y});
        filled_[i >> 6] |= uint64_t{1} << (i & 63);
        ++count_;
    }
    [[gnu::always_inline]] Open Pop() {
        auto* b = &ring_[current_ & mask_];
        if (taken_ == b->size()) {
            b->clear();
            taken_ = 0;
            sorted_ = false;
            size_t i = current_ & mask_;
            filled_[i >> 6] &= ~(uint64_t{1} << (i & 63));
            // Most fCosts are never reached: jump to the next filled bucket a word of flags at a time.
            uint64_t ahead = 0;
            while (true) {
                uint64_t word = filled_[i >> 6] >> (i & 63);
                if (word) {
                    ahead += static_cast<uint64_t>(__builtin_ctzll(word));
                    break;
                }
                const size_t step = 64 - (i & 63);
                ahead += step;
                i = (i + step) & mask_;
            }
            current_ += ahead;
            b = &ring_[current_ & mask_];
        }
        if (!sorted_) {
            Sort(*b);
            sorted_ = true;
        }
        const Entry& e = (*b)[taken_++];
        --count_;
        return {current_ << 32 | (e.sub >> 32), static_cast<uint32_t>(e.sub), e.node, e.x, e.y};
    }

private:
    struct Entry {
        uint64_t sub;  // hCost << 32 | order
        int node;
        uint16_t x, y;
    };
    // Buckets hold one or two entries mostly: an insertion sort costs less than setting up a std::sort.
    static void Sort(std::vector<Entry>& b) {
        if (b.size() > 16) {
            std::sort(b.begin(), b.end(), [](const Entry& x, const Entry& y) { return x.sub < y.sub; });
            return;
        }
        for (size_t i = 1; i < b.size(); ++i) {
            Entry e = b[i];
            size_t j = i;
            for (; j > 0 && e.sub < b[j - 1].sub; --j) b[j] = b[j - 1];
            b[j] = e;
        }
    }
    std::vector<std::vector<Entry>> ring_;
    std::vector<uint64_t> filled_;  // a bit per bucket that holds entries
    size_t mask_ = 0;
    uint64_t current_ = 0;
    size_t count_ = 0;
    size_t taken_ = 0;
    bool sorted_ = false;
};

inline int Distance(int dx, int dy) {
    dx = dx < 0 ? -dx : dx;
    dy = dy < 0 ? -dy : dy;
    return dx < dy ? 14 * dx + 10 * (dy - dx) : 14 * dy + 10 * (dx - dy);
}
}  // namespace

namespace {
template <class Queue, int DirCount, bool IgnorePrices>
std::vector<PPoint> Search(PGrid& grid, PGrid::Scratch& sc, Queue& heap, PPoint start, PPoint target) {
    const int sx = grid.gridSizeX, sy = grid.gridSizeY;
    const int startIdx = start.x * sy + start.y, targetIdx = target.x * sy + target.y;
    uint8_t* const state = sc.state.data();
    PGrid::Field* const fields = sc.fields.data();
    uint32_t* const seqOf = sc.seq.data();

    uint32_t seq = 0;
    // The start's own price and walkability are not looked at.
    state[startIdx] = PGrid::Open;
    fields[startIdx].g = 0;
    seqOf[startIdx] = seq++;
    // The start is taken first whatever its key; its true estimate keeps the keys rising from there.
    const uint64_t startH = static_cast<uint64_t>(Distance(start.x - target.x, start.y - target.y));
    heap.Push({startH << 32 | startH, 0, startIdx, static_cast<uint16_t>(start.x), static_cast<uint16_t>(start.y)});

    static constexpr int dirs8[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    static constexpr int dirs4[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const auto* dirs = DirCount == 8 ? dirs8 : dirs4;
    int offset[DirCount], dist[DirCount];
    for (int d = 0; d < DirCount; ++d) {
        offset[d] = dirs[d][0] * sy + dirs[d][1];
        dist[d] = dirs[d][0] != 0 && dirs[d][1] != 0 ? 14 : 10;
    }

    while (!heap.Empty()) {
        const Open top = heap.Pop();
        const int cur = top.node;
        if (state[cur] & PGrid::Closed) continue;  // a later entry of a node reached again more cheaply
        state[cur] = static_cast<uint8_t>((state[cur] & ~PGrid::Flags) | PGrid::Closed);

        if (cur == targetIdx) {
            std::vector<PPoint> path;
            for (int n = targetIdx; n != startIdx; n -= offset[state[n] >> PGrid::DirShift]) path.emplace_back(n / sy, n % sy);
            std::reverse(path.begin(), path.end());
            return path;
        }

        const int cx = top.x, cy = top.y;
        const int gCur = fields[cur].g;
        const bool inner = cx > 0 && cy > 0 && cx < sx - 1 && cy < sy - 1;
#pragma GCC unroll 8
        for (int d = 0; d < DirCount; ++d) {
            const int nx = cx + dirs[d][0], ny = cy + dirs[d][1];
            if (!inner && (nx < 0 || ny < 0 || nx >= sx || ny >= sy)) continue;
            const int nb = cur + offset[d];
            const uint8_t s = state[nb];
            PGrid::Field& f = fields[nb];
            const int newCost = gCur + dist[d] * (IgnorePrices ? 1 : f.step);
            // One hard-to-guess branch instead of two: closed, blocked and dearer neighbours are all skipped here.
            const bool better = !(s & (PGrid::Closed | PGrid::Blocked)) & ((s == PGrid::Untouched) | (newCost < f.g));
            if (better) {
                if (s == PGrid::Untouched) seqOf[nb] = seq++;
                state[nb] = static_cast<uint8_t>(PGrid::Open | d << PGrid::DirShift);
                const int h = Distance(nx - target.x, ny - target.y);
                f.g = newCost;
                heap.Push({static_cast<uint64_t>(static_cast<uint32_t>(newCost + h)) << 32 | static_cast<uint32_t>(h),
                           seqOf[nb], nb, static_cast<uint16_t>(nx), static_cast<uint16_t>(ny)});
            }
        }
    }
    return {};
}

template <class Queue>
std::vector<PPoint> Search(PGrid& grid, PGrid::Scratch& sc, Queue& heap, PPoint start, PPoint target, DistanceType type,
                           bool ignorePrices) {
    if (type == DistanceType::Euclidean)
        return ignorePrices ? Search<Queue, 8, true>(grid, sc, heap, start, target)
                            : Search<Queue, 8, false>(grid, sc, heap, start, target);
    return ignorePrices ? Search<Queue, 4, true>(grid, sc, heap, start, target)
                        : Search<Queue, 4, false>(grid, sc, heap, start, target);
}
}  // namespace

std::vector<PPoint> FindPath(PGrid& grid, PPoint start, PPoint target, DistanceType type, bool ignorePrices) {
    if (!grid.Inside(start.x, start.y) || !grid.Inside(target.x, target.y))
        throw Tools::IndexError("Path end outside the grid");
    PGrid::Scratch& sc = grid.Search();
    sc.target = target.x * grid.gridSizeY + target.y;
    sc.start = start.x * grid.gridSizeY + start.y;
    sc.euclidean = type == DistanceType::Euclidean;
    int maxStep = ignorePrices ? 1 : sc.maxStep;
    bool consistent = ignorePrices || sc.minStep >= 1;
    const uint64_t startH = static_cast<uint64_t>(Distance(start.x - target.x, start.y - target.y));
    if (!ignorePrices && sc.minStep >= 2 && maxStep <= 4096) {
        static thread_local SortedBuckets sorted;
        sorted.Reset(14 * maxStep, startH);
        return Search(grid, sc, sorted, start, target, type, false);
    }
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
