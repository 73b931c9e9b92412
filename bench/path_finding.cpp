// One path across a 256x256 map with mixed costs and walls: the game's search cold (grid built
// first) and warm (grid cached; a repeated query), against a plain A* with a binary heap and no caches;
// and the fresh search on a warm grid beside the plain A* at 64, 128, 256 and 512 fields square, both
// the textbook one that allocates its arrays per query and one that keeps them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <queue>
#include <random>
#include <tuple>
#include <vector>

#include "app/Compose.h"
#include "map/GameMapData.h"
#include "map/MapContext.h"
#include "map/pathfinding/MapPathFinding.h"
#include "map/pathfinding/PGrid.h"

namespace {

constexpr int N = 256;

// Costs 1..4 on an n x n map with long walls that leave gaps, so the path has to wind, and `holes`
// fields closed at random; the corners (2, 2) and (n - 3, n - 3) stay open.
std::vector<int> MakePrices(int n, int holes) {
    std::vector<int> p(static_cast<size_t>(n) * n);
    std::mt19937 rng(42);
    for (auto& v : p) v = 1 + static_cast<int>(rng() % 4);
    for (int wall = 16; wall < n - 8; wall += 24) {
        int gap = 8 + static_cast<int>(rng() % (n - 16));
        for (int y = 0; y < n; ++y)
            if (std::abs(y - gap) > 2) p[static_cast<size_t>(wall) * n + y] = 0;
    }
    for (int i = 0; i < holes; ++i) p[rng() % p.size()] = 0;
    p[2 * n + 2] = 1;
    p[static_cast<size_t>(n - 3) * n + n - 3] = 1;
    return p;
}

const std::vector<int>& Prices() {
    static std::vector<int> prices = MakePrices(N, 600);
    return prices;
}

Maps::GameMapData& Map() {
    static Maps::GameMapData data = [] {
        // The map's seams (the world it asks for modifiers) are the composition root's.
        qm::Compose();
        Maps::GameMapData d;
        d.width = N;
        d.height = N;
        return d;
    }();
    Maps::MapContext::SetData(&data);
    return data;
}

Maps::MapPathFinding NewCache() {
    return Maps::MapPathFinding(
        0, [](int, const std::string&, int x, int y) { return Prices()[static_cast<size_t>(x) * N + y]; });
}

const Tools::KVector kStart(2, 2, 0), kEnd(253, 253, 0);

// The weights and estimate of both references: 10 a straight step, 14 a diagonal one.
int Octile(int ax, int ay, int bx, int by) {
    int dx = std::abs(ax - bx), dy = std::abs(ay - by);
    return 14 * std::min(dx, dy) + 10 * (std::max(dx, dy) - std::min(dx, dy));
}

// The step of both references: each of the eight neighbours of cur on an n x n grid that can be
// entered and is not closed, with what reaching it through cur costs.
template <class Closed, class Reach>
void EachNeighbour(const std::vector<int>& prices, int n, int cur, int costHere, Closed closed, Reach reach) {
    int cx = cur / n, cy = cur % n;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            if (!dx && !dy) continue;
            int x = cx + dx, y = cy + dy;
            if (x < 0 || y < 0 || x >= n || y >= n) continue;
            int i = x * n + y;
            if (!prices[i] || closed(i)) continue;
            reach(i, x, y, costHere + Octile(cx, cy, x, y) * prices[i] * 10);
        }
}

// The plain reference: the same weights and estimate, a binary heap, fresh arrays for every query;
// the steps from (sx, sy) to (ex, ey) on an n x n grid.
int ReferenceSearch(const std::vector<int>& prices, int n, int sx, int sy, int ex, int ey) {
    std::vector<int> g(prices.size(), INT32_MAX), parent(prices.size(), -1);
    std::vector<char> closed(prices.size(), 0);
    using Item = std::tuple<int, int, int>;  // f, h, index
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    int s = sx * n + sy, t = ex * n + ey;
    g[s] = 0;
    open.emplace(0, 0, s);
    while (!open.empty()) {
        auto [f, h, cur] = open.top();
        open.pop();
        if (closed[cur]) continue;
        closed[cur] = 1;
        if (cur == t) break;
        EachNeighbour(
            prices, n, cur, g[cur], [&](int i) { return closed[i] != 0; },
            [&, cur = cur](int i, int x, int y, int cost) {
                if (cost >= g[i]) return;
                g[i] = cost;
                parent[i] = cur;
                int hh = Octile(x, y, ex, ey);
                open.emplace(cost + hh, hh, i);
            });
    }
    int steps = 0;
    for (int i = t; i != s && i != -1; i = parent[i]) ++steps;
    return steps;
}

int ReferenceAStar(const std::vector<int>& prices) {
    return ReferenceSearch(prices, N, kStart.x, kStart.y, kEnd.x, kEnd.y);
}

void BM_Cold(benchmark::State& state) {
    Map();
    for (auto _ : state) {
        auto cache = NewCache();
        benchmark::DoNotOptimize(cache.Path(0, "walk", kStart, kEnd));
    }
}

void BM_WarmGrid(benchmark::State& state) {
    Map();
    auto cache = NewCache();
    auto& grid = cache.Get(0, "walk");
    for (auto _ : state)
        benchmark::DoNotOptimize(Pathfinding::FindPath(grid, {kStart.x, kStart.y}, {kEnd.x, kEnd.y},
                                                       Pathfinding::DistanceType::Euclidean, false));
}

void BM_WarmQuery(benchmark::State& state) {
    Map();
    auto cache = NewCache();
    cache.Path(0, "walk", kStart, kEnd);
    for (auto _ : state) benchmark::DoNotOptimize(cache.Path(0, "walk", kStart, kEnd));
}

void BM_Reference(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ReferenceAStar(Prices()));
}

// Mixed costs and walls of the same kind for a map of n x n fields.
struct Sized {
    int n;
    std::vector<int> prices;
    Pathfinding::PGrid grid;
    explicit Sized(int size) : n(size), prices(MakePrices(size, size * size / 110)) {
        grid = Pathfinding::PGrid(n, n, std::vector<float>(prices.begin(), prices.end()));
    }
};

const Sized& SizedMap(int n) {
    static std::map<int, std::unique_ptr<Sized>> made;
    auto& m = made[n];
    if (!m) m = std::make_unique<Sized>(n);
    return *m;
}

int ReferenceAStarSized(const std::vector<int>& prices, int n) {
    return ReferenceSearch(prices, n, 2, 2, n - 3, n - 3);
}

// The same A* keeping its arrays from query to query, as a search run again and again would: a field
// counts as untouched unless it carries the query's mark, so nothing is cleared or allocated per query.
class ReusingAStar {
  public:
    int Run(const std::vector<int>& prices, int n) {
        if (g_.size() != prices.size()) {
            g_.assign(prices.size(), 0);
            parent_.assign(prices.size(), -1);
            seen_.assign(prices.size(), 0);
            closed_.assign(prices.size(), 0);
        }
        ++mark_;
        open_.clear();
        const int ex = n - 3, ey = n - 3;
        const int s = 2 * n + 2, t = ex * n + ey;
        auto push = [&](int f, int h, int i) {
            open_.emplace_back(f, h, i);
            std::push_heap(open_.begin(), open_.end(), std::greater<>());
        };
        g_[s] = 0;
        seen_[s] = mark_;
        parent_[s] = -1;
        push(0, 0, s);
        while (!open_.empty()) {
            std::pop_heap(open_.begin(), open_.end(), std::greater<>());
            auto [f, h, cur] = open_.back();
            open_.pop_back();
            if (closed_[cur] == mark_) continue;
            closed_[cur] = mark_;
            if (cur == t) break;
            EachNeighbour(
                prices, n, cur, g_[cur], [&](int i) { return closed_[i] == mark_; },
                [&, cur = cur](int i, int x, int y, int cost) {
                    if (seen_[i] == mark_ && cost >= g_[i]) return;
                    seen_[i] = mark_;
                    g_[i] = cost;
                    parent_[i] = cur;
                    int hh = Octile(x, y, ex, ey);
                    push(cost + hh, hh, i);
                });
        }
        int steps = 0;
        if (seen_[t] == mark_)
            for (int i = t; i != s && i != -1; i = parent_[i]) ++steps;
        return steps;
    }

  private:
    using Item = std::tuple<int, int, int>;  // f, h, index
    std::vector<int> g_, parent_;
    std::vector<uint32_t> seen_, closed_;
    std::vector<Item> open_;
    uint32_t mark_ = 0;
};

void BM_Search(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    auto grid = SizedMap(n).grid;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Pathfinding::FindPath(grid, {2, 2}, {n - 3, n - 3}, Pathfinding::DistanceType::Euclidean, false));
}

void BM_SearchReference(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    auto& m = SizedMap(n);
    for (auto _ : state) benchmark::DoNotOptimize(ReferenceAStarSized(m.prices, n));
}

void BM_SearchReusing(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    auto& m = SizedMap(n);
    ReusingAStar search;
    search.Run(m.prices, n);
    for (auto _ : state) benchmark::DoNotOptimize(search.Run(m.prices, n));
}

}  // namespace

BENCHMARK(BM_Search)->RangeMultiplier(2)->Range(64, 512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchReference)->RangeMultiplier(2)->Range(64, 512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchReusing)->RangeMultiplier(2)->Range(64, 512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cold)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_WarmGrid)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_WarmQuery)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Reference)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
