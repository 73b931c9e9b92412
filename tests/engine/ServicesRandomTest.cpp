/*
 * Checks the bounds of the random numbers and that equal seeds give equal sequences. The generator
 * is shared state, so each part seeds it first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/Random.h"

namespace {

TEST(ServicesRandomTest, RangeExcludesUpperBoundAndSeedRepeats) {
    qe::Random::Seed(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = qe::Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(qe::Random::Range(5, 6), 5);
    EXPECT_EQ(qe::Random::Range(5, 5), 5);
    // An empty or reversed range gives the lower bound.
    EXPECT_EQ(qe::Random::Range(5, 2), 5);
    // The width of this range, 4294967295, does not fit into an int.
    int wide = qe::Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);

    qe::Random::Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) first.push_back(qe::Random::Range(0, 1000));
    qe::Random::Seed(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(qe::Random::Range(0, 1000), first[i]);
    double v = qe::Random::Value();
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 1.0);
}

}  // namespace
