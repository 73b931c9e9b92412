#include "map/pathfinding/PGrid.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>
#include <utility>

#include "library/Errors.h"

namespace Pathfinding {

PGrid::PGrid(const std::vector<std::vector<float>>& prices) {
    gridSizeX = static_cast<int>(prices.size());
    gridSizeY = gridSizeX ? static_cast<int>(prices[0].size()) : 0;
    prices_.reserve(static_cast<size_t>(gridSizeX) * gridSizeY);
    for (const auto& column : prices) prices_.insert(prices_.end(), column.begin(), column.end());
}

PGrid::PGrid(int width, int height, std::vector<float> pricesXMajor)
    : gridSizeX(width), gridSizeY(height), prices_(std::move(pricesXMajor)) {}

std::vector<Node>& PGrid::Nodes() const {
    if (nodes_.empty() && !prices_.empty()) {
        nodes_.reserve(prices_.size());
        for (int x = 0; x < gridSizeX; ++x)
            for (int y = 0; y < gridSizeY; ++y)
                nodes_.emplace_back(prices_[static_cast<size_t>(x) * gridSizeY + y], x, y);
    }
    return nodes_;
}

std::vector<Node*> PGrid::GetNeighbours(const Node& node, DistanceType type) {
    std::vector<Node*> result;
    if (type == DistanceType::Manhattan) {
        static constexpr int d[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (auto& o : d)
            if (Inside(node.gridX + o[0], node.gridY + o[1]))
                result.push_back(&At(node.gridX + o[0], node.gridY + o[1]));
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
// The search's neighbours in their fixed order, and the cost of each step before its price.
constexpr int kDirs8[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
constexpr int kDirs4[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
template <int DirCount> constexpr auto& Dirs() {
    if constexpr (DirCount == 8)
        return kDirs8;
    else
        return kDirs4;
}
constexpr int StepDistance(const int* d) { return d[0] != 0 && d[1] != 0 ? 14 : 10; }
}  // namespace

PGrid::Scratch& PGrid::Search() {
    const int stride = gridSizeY + 2;
    const size_t total = static_cast<size_t>(gridSizeX + 2) * stride;
    if (total > kMaxCells) throw Tools::IndexError("A path grid of more fields than a search can order");
    if (scratch_.cells.size() != total || scratch_.stride != stride) {
        scratch_.stride = stride;
        scratch_.cells.assign(total, Cell{Blocked, 0});
        // Past a quarter of the cells a reset of all of them costs less than one by list.
        scratch_.reached.assign(total / 4 + 1, 0);
        pricesChanged_ = true;
    }
    if (pricesChanged_) {
        const bool fromNodes = !nodes_.empty();
        auto Walkable = [&](size_t i) { return fromNodes ? nodes_[i].walkable : prices_[i] != 0; };
        auto StepOf = [&](size_t i) {
            return Walkable(i) ? static_cast<int>((fromNodes ? nodes_[i].price : prices_[i]) * 10.0) : 0;
        };
        scratch_.minStep = INT32_MAX;
        scratch_.maxStep = 0;
        for (size_t i = 0; i < static_cast<size_t>(gridSizeX) * gridSizeY; ++i) {
            if (!Walkable(i)) continue;
            const int st = StepOf(i);
            scratch_.minStep = std::min(scratch_.minStep, st);
            scratch_.maxStep = std::max(scratch_.maxStep, st);
        }
        auto Fill = [&](auto& list) {
            using Step = typename std::decay_t<decltype(list)>::value_type;
            list.assign(total, 0);
            for (int x = 0; x < gridSizeX; ++x) {
                const size_t from = static_cast<size_t>(x) * gridSizeY;
                Step* row = &list[static_cast<size_t>(x + 1) * stride + 1];
                for (int y = 0; y < gridSizeY; ++y) row[y] = static_cast<Step>(StepOf(from + y));
            }
        };
        if (scratch_.minStep >= 0 && scratch_.maxStep <= UINT16_MAX) {
            Fill(scratch_.steps);
            std::vector<int32_t>().swap(scratch_.wideSteps);
        } else {
            Fill(scratch_.wideSteps);
            std::vector<uint16_t>().swap(scratch_.steps);
        }
    }
    Cell* const cells = scratch_.cells.data();
    auto Reset = [&](size_t i) { cells[i].g = scratch_.Step(i) != 0 ? Unseen : Blocked; };
    if (pricesChanged_ || scratch_.reachedCount == Scratch::kAll) {
        for (size_t i = 0; i < total; ++i) Reset(i);
    } else {
        // A short way on a large map costs what it reaches, not the map.
        for (uint32_t k = 0; k < scratch_.reachedCount; ++k) Reset(static_cast<size_t>(scratch_.reached[k]));
    }
    pricesChanged_ = false;
    scratch_.reachedCount = Scratch::kAll;
    return scratch_;
}

void PGrid::SyncNodes() {
    std::vector<Node>& nodes = Nodes();
    const std::vector<Cell>& cells = scratch_.cells;
    if (cells.empty()) return;
    const int stride = scratch_.stride;
    const auto* dirs = scratch_.euclidean ? kDirs8 : kDirs4;
    auto Parent = [&](int c) { return c - (dirs[cells[c].Dir()][0] * stride + dirs[cells[c].Dir()][1]); };
    // A closed field keeps no cost: it is its parent's plus the step, and its parent is closed or the start.
    std::vector<int> g(cells.size(), Unseen), chain;
    auto Cost = [&](int c) {
        for (int n = c; g[n] == Unseen; n = Parent(n)) {
            if (n == scratch_.start || cells[n].g != Closed) {
                g[n] = n == scratch_.start ? 0 : cells[n].g;
                break;
            }
            chain.push_back(n);
        }
        for (; !chain.empty(); chain.pop_back()) {
            const int n = chain.back();
            const int step = scratch_.ignorePrices ? 1 : scratch_.Step(static_cast<size_t>(n));
            g[n] = g[Parent(n)] + StepDistance(dirs[cells[n].Dir()]) * step;
        }
        return g[c];
    };
    const Node& target =
        nodes[static_cast<size_t>(scratch_.target / stride - 1) * gridSizeY + scratch_.target % stride - 1];
    for (int x = 0; x < gridSizeX; ++x)
        for (int y = 0; y < gridSizeY; ++y) {
            const int c = (x + 1) * stride + y + 1;
            Node& node = nodes[static_cast<size_t>(x) * gridSizeY + y];
            const bool touched = cells[c].g != Unseen && cells[c].g != Blocked;
            node.gCost = touched ? Cost(c) : 0;
            node.hCost = touched ? GetDistance(node, target) : 0;
            if (touched && c != scratch_.start) {
                const int p = Parent(c);
                node.parent = &nodes[static_cast<size_t>(p / stride - 1) * gridSizeY + p % stride - 1];
            } else {
                node.parent = nullptr;
            }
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
// What the search needs of an entry it takes.
struct Taken {
    int node;
    uint16_t x, y;
};
inline bool Before(const Open& a, const Open& b) { return a.key != b.key ? a.key < b.key : a.seq < b.seq; }

// The queues below are handles the search keeps in its own variables; what they hold lives on
// from search to search, so a search allocates nothing once the sizes have been reached.

// A 4-ary min-heap: shallower than a binary one, so fewer cache misses per operation.
class OpenHeap {
  public:
    explicit OpenHeap(std::vector<Open>& items) : items_(&items) { items.clear(); }
    bool Empty() const { return items_->empty(); }
    void Push(uint32_t f, uint32_t h, uint32_t seq, int node, int x, int y) {
        std::vector<Open>& items = *items_;
        const Open e{static_cast<uint64_t>(f) << 32 | h, seq, node, static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
        size_t i = items.size();
        items.push_back(e);
        while (i > 0) {
            size_t p = (i - 1) / 4;
            if (!Before(e, items[p])) break;
            items[i] = items[p];
            i = p;
        }
        items[i] = e;
    }
    Taken Pop() {
        std::vector<Open>& items = *items_;
        const Open top = items[0];
        const Open last = items.back();
        items.pop_back();
        const size_t n = items.size();
        if (n == 0) return {top.node, top.x, top.y};
        size_t i = 0;
        while (true) {
            size_t c = 4 * i + 1;
            if (c >= n) break;
            size_t best = c;
            size_t end = c + 4 < n ? c + 4 : n;
            for (size_t k = c + 1; k < end; ++k)
                if (Before(items[k], items[best])) best = k;
            if (!Before(items[best], last)) break;
            items[i] = items[best];
            i = best;
        }
        items[i] = last;
        return {top.node, top.x, top.y};
    }

  private:
    std::vector<Open>* items_;
};

// Open entries by fCost in a ring of buckets, each a small heap by (hCost, order). With every step
// costing at least its estimate, fCost never falls below the one taken last, so the ring only has to
// span the largest step; the order taken is exactly the heap's.
class BucketQueue {
  public:
    struct Entry {
        uint64_t sub;  // hCost << 32 | order
        int node;
        uint16_t x, y;
    };
    using Ring = std::vector<std::vector<Entry>>;
    // start: the fCost of the first entry; every later one lies within maxEdge above the last taken.
    BucketQueue(Ring& ring, int maxEdge, uint64_t start) : ring_(&ring), current_(start) {
        size_t want = static_cast<size_t>(maxEdge) + 16;
        if (ring.size() < want) ring.resize(want);
        for (auto& b : ring) b.clear();
        size_ = ring.size();
    }
    bool Empty() const { return count_ == 0; }
    void Push(uint32_t f, uint32_t h, uint32_t seq, int node, int x, int y) {
        auto& b = (*ring_)[f % size_];
        b.push_back({static_cast<uint64_t>(h) << 32 | seq, node, static_cast<uint16_t>(x), static_cast<uint16_t>(y)});
        std::push_heap(b.begin(), b.end(), Later);
        ++count_;
    }
    Taken Pop() {
        while ((*ring_)[current_ % size_].empty()) ++current_;
        auto& b = (*ring_)[current_ % size_];
        std::pop_heap(b.begin(), b.end(), Later);
        const Entry e = b.back();
        b.pop_back();
        --count_;
        return {e.node, e.x, e.y};
    }

  private:
    static bool Later(const Entry& a, const Entry& b) { return a.sub > b.sub; }
    Ring* ring_;
    size_t size_ = 1;
    uint64_t current_ = 0;
    size_t count_ = 0;
};

// The same order when every step raises fCost (each step costs more than the estimate can fall, as
// with whole prices): a bucket gets no more entries once it is the lowest, so it is sorted once by
// (hCost, order) when reached instead of kept as a heap. Buckets are a ring of a power of two. Most
// hold one to four entries: those sit in one cache line of the bucket's own, the rest aside.
class SortedBuckets {
  public:
    struct Entry {
        uint64_t sub;    // hCost << 32 | order
        uint64_t value;  // node, x << 32, y << 48
    };
    struct alignas(64) Line {
        uint64_t subs[4];
        uint64_t values[4];
    };
    struct Storage {
        std::vector<Line> lines;
        std::vector<std::vector<Entry>> more;  // a bucket's entries past its line's four
        std::vector<uint32_t> sizes;
        std::vector<uint64_t> filled;                            // a bit per bucket that holds entries
        std::vector<Entry> gathered;                             // a bucket of more than four
        std::vector<uint64_t> taken = std::vector<uint64_t>(4);  // the lowest bucket's values, sorted
    };
    // Every fCost is even (steps of 10 and 14 times a price, estimates of 10 and 4 a field), so a bucket
    // stands for fCost / 2 and the ring only has to span half the largest step.
    SortedBuckets(Storage& store, int maxEdge, uint64_t start) : store_(&store) {
        size_t want = 64;
        while (want < static_cast<size_t>(maxEdge) / 2 + 16) want *= 2;
        if (store.lines.size() != want) {
            store.lines.assign(want, Line{});
            store.more.assign(want, {});
        }
        for (auto& m : store.more) m.clear();
        store.sizes.assign(want, 0);
        store.filled.assign(want / 64, 0);
        lines_ = store.lines.data();
        sizes_ = store.sizes.data();
        filled_ = store.filled.data();
        taken_ = store.taken.data();
        mask_ = want - 1;
        current_ = start / 2 - 1;  // the first Pop moves on to the start's bucket
    }
    bool Empty() const { return count_ == 0 && next_ == size_; }
    [[gnu::always_inline]] void Push(uint32_t f, uint32_t h, uint32_t seq, int node, int x, int y) {
        const size_t i = (f >> 1) & mask_;
        const uint64_t sub = static_cast<uint64_t>(h) << 32 | seq;
        const uint64_t value =
            static_cast<uint32_t>(node) | static_cast<uint64_t>(x) << 32 | static_cast<uint64_t>(y) << 48;
        const uint32_t k = sizes_[i]++;
        if (k < 4) [[likely]] {
            lines_[i].subs[k] = sub;
            lines_[i].values[k] = value;
        } else {
            store_->more[i].push_back({sub, value});
        }
        filled_[i >> 6] |= uint64_t{1} << (i & 63);
        ++count_;
    }
    [[gnu::always_inline]] Taken Pop() {
        if (next_ == size_) NextBucket();
        const uint64_t v = taken_[next_++];
        return {static_cast<int>(static_cast<uint32_t>(v)), static_cast<uint16_t>(v >> 32),
                static_cast<uint16_t>(v >> 48)};
    }

  private:
    static void Order(uint64_t& a, uint64_t& b) {
        const uint64_t swap = (a ^ b) & (0 - static_cast<uint64_t>(b < a));
        a ^= swap;
        b ^= swap;
    }
    // Moves the lowest filled bucket's values out, in the order they are taken.
    [[gnu::always_inline]] void NextBucket() {
        size_t i = (current_ + 1) & mask_;
        uint64_t ahead = 1;
        // Most fCosts are never reached: jump to the next filled bucket a word of flags at a time.
        while (true) {
            const uint64_t word = filled_[i >> 6] >> (i & 63);
            if (word) {
                const int skip = __builtin_ctzll(word);
                ahead += static_cast<uint64_t>(skip);
                i = (i + static_cast<size_t>(skip)) & mask_;
                break;
            }
            const size_t step = 64 - (i & 63);
            ahead += step;
            i = (i + step) & mask_;
        }
        current_ += ahead;
        filled_[i >> 6] &= ~(uint64_t{1} << (i & 63));
        const uint32_t n = sizes_[i];
        sizes_[i] = 0;
        count_ -= n;
        next_ = 0;
        size_ = n;
        if (n <= 4) [[likely]] {
            // A fixed network over all four, the unused ones sorting last, takes no guess about the count.
            // An estimate stays below 2^20 (14 times the largest side), so a key has room for its place
            // in the line below it.
            const Line& line = lines_[i];
            uint64_t a = line.subs[0] << 2, b = line.subs[1] << 2 | 1, c = line.subs[2] << 2 | 2,
                     d = line.subs[3] << 2 | 3;
            b |= 0 - static_cast<uint64_t>(n < 2);
            c |= 0 - static_cast<uint64_t>(n < 3);
            d |= 0 - static_cast<uint64_t>(n < 4);
            Order(a, b);
            Order(c, d);
            Order(a, c);
            Order(b, d);
            Order(b, c);
            taken_[0] = line.values[a & 3];
            taken_[1] = line.values[b & 3];
            taken_[2] = line.values[c & 3];
            taken_[3] = line.values[d & 3];
        } else {
            taken_ = Gather(*store_, i, n);
        }
    }
    [[gnu::noinline]] static uint64_t* Gather(Storage& store, size_t i, uint32_t n) {
        std::vector<Entry>& all = store.gathered;
        all.clear();
        for (int k = 0; k < 4; ++k) all.push_back({store.lines[i].subs[k], store.lines[i].values[k]});
        all.insert(all.end(), store.more[i].begin(), store.more[i].end());
        store.more[i].clear();
        std::sort(all.begin(), all.end(), [](const Entry& x, const Entry& y) { return x.sub < y.sub; });
        if (store.taken.size() < n) store.taken.resize(n);
        for (uint32_t k = 0; k < n; ++k) store.taken[k] = all[k].value;
        return store.taken.data();
    }
    Storage* store_;
    Line* lines_;
    uint32_t* sizes_;
    uint64_t* filled_;
    uint64_t* taken_;
    size_t mask_;
    uint64_t current_;
    size_t next_ = 0, size_ = 0;  // in taken_
    size_t count_ = 0;            // entries in the buckets
};

// The estimate: diagonal steps first, then straight ones.
inline int Distance(int dx, int dy) {
    dx = std::abs(dx);
    dy = std::abs(dy);
    const int lo = dx < dy ? dx : dy;
    return 10 * (dx + dy) - 6 * lo;
}
}  // namespace

namespace {
// The queue comes by value: its handle lives in the search's own variables, where stores to the
// cells cannot touch it.
template <class Queue, int DirCount, bool IgnorePrices, class StepT>
std::vector<PPoint> Search(PGrid::Scratch& sc, Queue queue, PPoint start, PPoint target, const StepT* steps) {
    const int stride = sc.stride;
    PGrid::Cell* const cells = sc.cells.data();
    int* const reached = sc.reached.data();
    const uint32_t listed = static_cast<uint32_t>(sc.reached.size() - 1);

    uint32_t seq = 0;
    // The start's own price and walkability are not looked at.
    cells[sc.start].g = 0;
    cells[sc.start].orderDir = 0;
    reached[seq++] = sc.start;
    // The start is taken first whatever its key; its true estimate keeps the keys rising from there.
    const uint32_t startH = static_cast<uint32_t>(Distance(start.x - target.x, start.y - target.y));
    queue.Push(startH, startH, 0, sc.start, start.x, start.y);

    constexpr auto& dirs = Dirs<DirCount>();
    int offset[DirCount];
    for (int d = 0; d < DirCount; ++d) offset[d] = dirs[d][0] * stride + dirs[d][1];

    while (!queue.Empty()) {
        const Taken top = queue.Pop();
        const int cur = top.node;
        const int gCur = cells[cur].g;
        if (gCur == PGrid::Closed) continue;  // a later entry of a field reached again more cheaply
        cells[cur].g = PGrid::Closed;

        if (cur == sc.target) {
            std::vector<PPoint> path;
            int x = target.x, y = target.y;
            for (int n = cur; n != sc.start; n -= offset[cells[n].Dir()]) {
                path.emplace_back(x, y);
                x -= dirs[cells[n].Dir()][0];
                y -= dirs[cells[n].Dir()][1];
            }
            std::reverse(path.begin(), path.end());
            sc.reachedCount = seq <= listed ? seq : PGrid::Scratch::kAll;
            return path;
        }

        // The three columns round the field: each neighbour is a fixed step along one of them.
        PGrid::Cell* const column[3] = {cells + cur - stride, cells + cur, cells + cur + stride};
        const StepT* const stepColumn[3] = {steps + cur - stride, steps + cur, steps + cur + stride};
#pragma GCC unroll 8
        for (int d = 0; d < DirCount; ++d) {
            PGrid::Cell& c = column[dirs[d][0] + 1][dirs[d][1]];
            // Closed and blocked cells hold a cost below any, so this one test skips them too.
            const int step = IgnorePrices ? 1 : static_cast<int>(stepColumn[dirs[d][0] + 1][dirs[d][1]]);
            const int newCost = gCur + StepDistance(dirs[d]) * step;
            if (newCost < c.g) {
                const bool fresh = c.g == PGrid::Unseen;
                const int nb = cur + offset[d];
                // Without a guess: a field seen before keeps its order.
                const uint32_t old = c.orderDir >> 3;
                const uint32_t order = old + ((seq - old) & (0u - fresh));
                reached[std::min(seq, listed)] = nb;  // kept only when fresh: the next fresh field writes over it
                seq += fresh;
                c.g = newCost;
                c.orderDir = order << 3 | static_cast<uint32_t>(d);
                const int nx = top.x + dirs[d][0], ny = top.y + dirs[d][1];
                const int h = Distance(nx - target.x, ny - target.y);
                queue.Push(static_cast<uint32_t>(newCost + h), static_cast<uint32_t>(h), order, nb, nx, ny);
            }
        }
    }
    sc.reachedCount = seq <= listed ? seq : PGrid::Scratch::kAll;
    return {};
}

template <class Queue, class StepT>
std::vector<PPoint> Search(PGrid::Scratch& sc, Queue queue, PPoint start, PPoint target, DistanceType type,
                           bool ignorePrices, const StepT* steps) {
    if (type == DistanceType::Euclidean)
        return ignorePrices ? Search<Queue, 8, true>(sc, queue, start, target, steps)
                            : Search<Queue, 8, false>(sc, queue, start, target, steps);
    return ignorePrices ? Search<Queue, 4, true>(sc, queue, start, target, steps)
                        : Search<Queue, 4, false>(sc, queue, start, target, steps);
}

template <class Queue>
std::vector<PPoint> Search(PGrid::Scratch& sc, Queue queue, PPoint start, PPoint target, DistanceType type,
                           bool ignorePrices) {
    if (sc.wideSteps.empty()) return Search(sc, queue, start, target, type, ignorePrices, sc.steps.data());
    return Search(sc, queue, start, target, type, ignorePrices, sc.wideSteps.data());
}
}  // namespace

std::vector<PPoint> FindPath(PGrid& grid, PPoint start, PPoint target, DistanceType type, bool ignorePrices) {
    if (!grid.Inside(start.x, start.y) || !grid.Inside(target.x, target.y))
        throw Tools::IndexError("Path end outside the grid");
    PGrid::Scratch& sc = grid.Search();
    sc.start = (start.x + 1) * sc.stride + start.y + 1;
    sc.target = (target.x + 1) * sc.stride + target.y + 1;
    sc.euclidean = type == DistanceType::Euclidean;
    sc.ignorePrices = ignorePrices;
    const int maxStep = ignorePrices ? 1 : sc.maxStep;
    const bool consistent = ignorePrices || sc.minStep >= 1;
    const uint64_t startH = static_cast<uint64_t>(Distance(start.x - target.x, start.y - target.y));
    if (!ignorePrices && sc.minStep >= 2 && maxStep <= 4096) {
        static thread_local SortedBuckets::Storage sorted;
        return Search(sc, SortedBuckets(sorted, 14 * maxStep, startH), start, target, type, false);
    }
    if (consistent && maxStep <= 4096) {
        static thread_local BucketQueue::Ring buckets;
        return Search(sc, BucketQueue(buckets, 14 * maxStep, startH), start, target, type, ignorePrices);
    }
    static thread_local std::vector<Open> heap;
    return Search(sc, OpenHeap(heap), start, target, type, ignorePrices);
}

}  // namespace Pathfinding
