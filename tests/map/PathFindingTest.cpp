/*
 * Checks the path search at two levels. The PathSearch tests run FindPath on bare grids and
 * compare it with LinearAStar, a slow and simple search written here, field by field, so ties must
 * be settled the same way in both. The PathCacheTest cases go through MapPathFinding, which builds
 * price grids from the fixture's map and world and keeps them between queries. They check where
 * prices come from and when a kept grid is built anew.
 */
#include <algorithm>
#include <random>
#include <utility>

#include "MapFixture.h"
#include "library/Errors.h"
#include "map/pathfinding/MapPathFinding.h"
#include "map/pathfinding/PGrid.h"

namespace MapTest {
namespace {

using Pathfinding::DistanceType;
using Pathfinding::FindPath;
using Pathfinding::PGrid;
using Pathfinding::PPoint;

PGrid Uniform(int w, int h, float price) { return PGrid(w, h, std::vector<float>(static_cast<size_t>(w) * h, price)); }

// The search as the rules describe it: a plain open list scanned for its best node.
std::vector<PPoint> LinearAStar(const PGrid& grid, PPoint s, PPoint t, DistanceType type = DistanceType::Euclidean,
                                bool ignorePrices = false) {
    // Costs count 10 for a straight and 14 for a diagonal step, before prices. The parent is an
    // index into n, with -1 for none.
    struct N {
        int g = 0, h = 0, parent = -1;
        bool open = false, closed = false;
    };
    const int W = grid.gridSizeX, H = grid.gridSizeY;
    std::vector<N> n(static_cast<size_t>(W) * H);
    // Fields are numbered column by column, so i / H gives x back and i % H gives y. With H = 3,
    // field (2,1) is 7, and 7 / 3 = 2, 7 % 3 = 1.
    auto idx = [H](int x, int y) { return x * H + y; };
    // Takes as many diagonal steps as fit and goes straight for the rest: 3 across and 1 up is 14
    // + 2 * 10 = 34.
    auto dist = [](int ax, int ay, int bx, int by) {
        int dx = std::abs(ax - bx), dy = std::abs(ay - by);
        return 14 * std::min(dx, dy) + 10 * (std::max(dx, dy) - std::min(dx, dy));
    };
    std::vector<int> open{idx(s.x, s.y)};
    n[open[0]].open = true;
    while (!open.empty()) {
        size_t best = 0;
        for (size_t i = 1; i < open.size(); ++i) {
            N &a = n[open[i]], &b = n[open[best]];
            // The lowest total wins, then the lowest remaining distance. On a full tie the entry
            // found earlier stays, so the order of the open list is part of the result.
            if (a.g + a.h < b.g + b.h || (a.g + a.h == b.g + b.h && a.h < b.h)) best = i;
        }
        int cur = open[best];
        open.erase(open.begin() + static_cast<long>(best));
        n[cur].open = false;
        n[cur].closed = true;
        int cx = cur / H, cy = cur % H;
        // The walk back stops before the start, so a path leaves its start out, and equal ends
        // give an empty path.
        if (cur == idx(t.x, t.y)) {
            std::vector<PPoint> path;
            for (int i = cur; i != idx(s.x, s.y); i = n[i].parent) path.emplace_back(i / H, i % H);
            std::reverse(path.begin(), path.end());
            return path;
        }
        // The order decides ties and must match GetNeighbours, which the NeighbourOrder test pins
        // for the eight directions.
        static const std::vector<PPoint> eight{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
        static const std::vector<PPoint> four{{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (PPoint d : type == DistanceType::Euclidean ? eight : four) {
            int x = cx + d.x, y = cy + d.y;
            if (x < 0 || y < 0 || x >= W || y >= H) continue;
            int i = idx(x, y);
            // Only the field stepped onto is tested. A closed start therefore does no harm, and a
            // diagonal step may pass the corner of a wall.
            if (!grid.At(x, y).walkable || n[i].closed) continue;
            // The price is cut to whole tenths: 0.15 counts as 1, 1.25 as 12. A straight step at
            // price 1 costs 10 * 10 = 100, a diagonal one 140.
            int cost =
                n[cur].g + dist(cx, cy, x, y) * (ignorePrices ? 1 : static_cast<int>(grid.At(x, y).price * 10.0));
            if (cost < n[i].g || !n[i].open) {
                n[i].g = cost;
                n[i].h = dist(x, y, t.x, t.y);
                n[i].parent = cur;
                // A field already open keeps its place in the list when its cost drops, which
                // matters for later ties.
                if (!n[i].open) {
                    n[i].open = true;
                    open.push_back(i);
                }
            }
        }
    }
    return {};
}

TEST(PathSearch, EndsAndSmallGrid) {
    PGrid g = Uniform(3, 3, 1);
    EXPECT_TRUE(FindPath(g, {1, 1}, {1, 1}, DistanceType::Euclidean, false).empty());
    // Going by (1,1) costs 240 as well. (1,0) is expanded first, with 100 + 14 against 140 + 10,
    // and an equal cost does not replace the parent it set.
    EXPECT_EQ(FindPath(g, {0, 0}, {2, 1}, DistanceType::Euclidean, false), (std::vector<PPoint>{{1, 0}, {2, 1}}));
    g.At(2, 2) = Pathfinding::Node(0, 2, 2);
    EXPECT_TRUE(FindPath(g, {0, 0}, {2, 2}, DistanceType::Euclidean, false).empty()) << "an impassable target";
    // Columns run from 0 to 2 here, so x = 3 is outside the grid and is an error, not an empty
    // path.
    EXPECT_THROW(FindPath(g, {0, 0}, {3, 0}, DistanceType::Euclidean, false), Tools::IndexError);
    // The start's own price does not matter.
    g.At(0, 0) = Pathfinding::Node(0, 0, 0);
    EXPECT_EQ(FindPath(g, {0, 0}, {1, 0}, DistanceType::Euclidean, false), (std::vector<PPoint>{{1, 0}}));
}

TEST(PathSearch, GoesAroundWallsAndMatchesThePlainListSearchExactly) {
    // Whole prices, prices down to a tenth, prices past two bytes a step, and steps that ignore
    // prices take different queues and step lists.
    struct Case {
        std::vector<float> prices;  // one in six fields is closed
        DistanceType type;
        bool ignorePrices;
    };
    const std::vector<Case> cases{
        {{1, 2, 3}, DistanceType::Euclidean, false},    {{0.15f, 0.3f, 1.25f}, DistanceType::Euclidean, false},
        {{1, 7000, 3}, DistanceType::Euclidean, false}, {{1, 2, 3}, DistanceType::Manhattan, false},
        {{1, 2, 3}, DistanceType::Euclidean, true},     {{1, 2, 3}, DistanceType::Manhattan, true}};
    std::mt19937 rng(11);
    for (const Case& c : cases)
        for (int round = 0; round < 60; ++round) {
            // Widths run from 6 to 22 and heights from 5 to 17. As 17 and 13 share no factor, the
            // 60 rounds have 60 different sizes.
            int w = 6 + round % 17, h = 5 + round % 13;
            std::vector<float> prices(static_cast<size_t>(w) * h);
            std::uniform_int_distribution<int> price(0, 5);
            for (auto& p : prices) p = price(rng) == 0 ? 0 : c.prices[price(rng) % 3];
            PGrid grid(w, h, prices);
            // The ends may coincide or lie on closed fields, so empty results are compared too.
            PPoint s(rng() % w, rng() % h), t(rng() % w, rng() % h);
            auto expected = LinearAStar(grid, s, t, c.type, c.ignorePrices);
            // Twice on the same grid: values left by the first search must not change the second.
            EXPECT_EQ(FindPath(grid, s, t, c.type, c.ignorePrices), expected)
                << "case " << &c - cases.data() << " round " << round;
            EXPECT_EQ(FindPath(grid, s, t, c.type, c.ignorePrices), expected)
                << "case " << &c - cases.data() << " round " << round;
            for (auto& p : expected) EXPECT_TRUE(std::as_const(grid).At(p.x, p.y).walkable);
            // Then other ends on the same grid.
            PPoint s2(rng() % w, rng() % h), t2(rng() % w, rng() % h);
            EXPECT_EQ(FindPath(grid, s2, t2, c.type, c.ignorePrices), LinearAStar(grid, s2, t2, c.type, c.ignorePrices))
                << "case " << &c - cases.data() << " round " << round;
        }
}

TEST(PathSearch, SyncNodesWritesCostsAndWayBack) {
    // A wall with a gap at its end, and a dear field past it that the way goes round.
    PGrid g(4, 3, {1, 1, 1, 0, 0, 1, 1, 3, 1, 1, 1, 1});
    // The prices are listed by column: (1,0) and (1,1) are the wall, (2,1) costs 3. Entering (2,1)
    // diagonally from (1,2) would cost 420, while going by (2,2) to (3,1) costs 100 + 140.
    auto path = FindPath(g, {0, 0}, {3, 0}, DistanceType::Euclidean, false);
    ASSERT_EQ(path, (std::vector<PPoint>{{0, 1}, {1, 2}, {2, 2}, {3, 1}, {3, 0}}));
    g.SyncNodes();
    // Running totals along the path: 100 straight, +140 diagonal, +100, +140, +100.
    const std::vector<int> costs{100, 240, 340, 480, 580};
    const Pathfinding::Node* n = &g.At(3, 0);
    EXPECT_EQ(n->hCost, 0);
    // Follows the parents from the target back, while i counts down to 0. Afterwards n must be the
    // start, which is not in the path.
    for (size_t i = path.size(); i-- > 0; n = n->parent) {
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(PPoint(n->gridX, n->gridY), path[i]);
        EXPECT_EQ(n->gCost, costs[i]);
    }
    EXPECT_EQ(n, &g.At(0, 0));
    EXPECT_EQ(n->gCost, 0);
    EXPECT_EQ(n->parent, nullptr);
    EXPECT_EQ(g.At(1, 0).parent, nullptr) << "a wall is never reached";
    EXPECT_EQ(g.At(1, 0).gCost, 0);
}

TEST(PathSearch, NeighbourOrder) {
    PGrid g = Uniform(3, 3, 1);
    auto n = g.GetNeighbours(g.At(1, 1), DistanceType::Euclidean);
    std::vector<PPoint> got;
    for (auto* node : n) got.emplace_back(node->gridX, node->gridY);
    EXPECT_EQ(got, (std::vector<PPoint>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}));
    EXPECT_EQ(g.GetNeighbours(g.At(0, 0), DistanceType::Manhattan).size(), 2u);
}

class PathCacheTest : public MapFixture {};

TEST_F(PathCacheTest, PricesComeFromSummerTerrainAndPlayerModifiers) {
    // Mountains (cost 3) are closed to player 1 only; water (walk 0) stays closed whatever is added.
    world.moveCost = [](int player, int cost, const Tools::KVector&) {
        // A price of 0 means closed, so this shuts mountains instead of making them free.
        if (player == 1 && cost == 3) return 0;
        return cost + 1;
    };
    OneLevel({{Grass, Mountain, Grass}, {Grass, Mountain, Grass}, {Grass, Water, Grass}});
    Maps::MapPathFinding cache(0);
    EXPECT_EQ(Maps::MapPathFinding::Key(2, "walk"), "2-walk");
    // The mountain's 3 plus the modifier's 1.
    EXPECT_EQ(cache.CostNode(0, "walk", {1, 2, 0}), 4);
    EXPECT_EQ(cache.CostNode(1, "walk", {1, 2, 0}), 0);
    EXPECT_EQ(cache.CostNode(0, "walk", {1, 0, 0}), 0) << "a flat modifier never opens closed ground";
    // The field left is not paid for: mountain 4 plus grass 2 is 6.
    EXPECT_EQ(cache.Cost(0, "walk", {0, 1, 0}, {2, 1, 0}), 6);
    // A cost of 0 stands for "no way" as well as for "already there", as the next check shows.
    EXPECT_EQ(cache.Cost(1, "walk", {0, 1, 0}, {2, 1, 0}), 0) << "no way across for player 1";
    EXPECT_EQ(cache.Cost(0, "walk", {0, 1, 0}, {0, 1, 0}), 0);
    // One grid for each pair of player and movement that was asked for: 0-walk and 1-walk.
    EXPECT_EQ(cache.GridCount(), 2u);
}

TEST_F(PathCacheTest, GridsAreReusedUntilReset) {
    OneLevel({{Grass, Grass, Grass}, {Grass, Forest, Grass}});
    int calls = 0;
    Maps::MapPathFinding cache(0, [&](int, const std::string&, int x, int y) {
        ++calls;
        return Maps::MapPathFinding::TerrainCost(0, 0, "walk", x, y);
    });
    cache.Path(0, "walk", {0, 0, 0}, {2, 1, 0});
    cache.Cost(0, "walk", {0, 0, 0}, {2, 0, 0});
    // The map has 3 * 2 = 6 fields, each priced once. The second query adds no calls.
    EXPECT_EQ(calls, 6) << "one grid build";
    data.levels[0].Set(1, 0, 0, Water, false);
    EXPECT_EQ(cache.CostNode(0, "walk", {1, 0, 0}), 2) << "a stale grid until reset";
    cache.ResetAll();
    EXPECT_EQ(cache.CostNode(0, "walk", {1, 0, 0}), 0);
    // Anything feeding "moveCost" moves the world's version; the next query builds afresh.
    world.moveCost = [](int, int c, const Tools::KVector&) { return c * 2; };
    ++world.version;
    EXPECT_EQ(cache.CostNode(0, "walk", {0, 0, 0}), 2);
    // Three builds of 6 fields: the first query, the one after ResetAll and the one after the
    // version moved.
    EXPECT_EQ(calls, 18);
}

}  // namespace
}  // namespace MapTest
