/*
 * Checks that a seeded generator repeats its sequence, keeps its draws in range and does not
 * disturb the global random source.
 */
#include "engine/math/SeededRandom.h"

#include <climits>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

using engine::SeededRandom;

TEST(SeededRandom, TheSameSeedGivesTheSameSequenceAndAnotherSeedAnother) {
    SeededRandom a(123), b(123), c(124);
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        const int x = a.Next();
        EXPECT_EQ(x, b.Next());
        // One difference in 20 rounds is enough, since two seeds may agree on a single draw.
        differs = differs || x != c.Next();
        EXPECT_EQ(a.NextDouble(), b.NextDouble());
        EXPECT_EQ(a.Next(-5, 5), b.Next(-5, 5));
    }
    EXPECT_TRUE(differs);
}

TEST(SeededRandom, DrawsStayInTheirRangesAndReachEveryValueOfASmallOne) {
    SeededRandom r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int n = r.Next();
        EXPECT_GE(n, 0);
        EXPECT_LT(n, INT_MAX);
        const double d = r.NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
        const int k = r.Next(-2, 3);
        EXPECT_GE(k, -2);
        EXPECT_LT(k, 3);
        seen.insert(k);
        // This span is wider than an int can hold, so a plain max - min would overflow.
        const int wide = r.Next(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(r.Next(4, 5), 4);
    // An empty or reversed range yields its first argument instead of failing.
    EXPECT_EQ(r.Next(5, 5), 5);
    EXPECT_EQ(r.Next(5, 3), 5);
}

TEST(SeededRandom, LeavesTheGlobalSourceAlone) {
    engine::Random::InitState(5);
    const float first = engine::Random::value();
    engine::Random::InitState(5);
    // Shares the global seed on purpose. If its draws advanced the global source, the value below
    // would no longer be the first after seeding.
    SeededRandom own(5);
    for (int i = 0; i < 10; ++i) own.Next();
    EXPECT_EQ(engine::Random::value(), first);
}

}  // namespace
