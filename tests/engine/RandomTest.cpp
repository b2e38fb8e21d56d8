/*
 * Checks that engine::Random repeats its sequence for an equal seed and keeps to its range, using
 * fixed seeds so that no run differs from another.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>
#include <set>

TEST(Random, SameSeedSameSequence) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
}

TEST(Random, WholeRangeIncludesBothEnds) {
    engine::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 4);
        seen.insert(v);
    }
    // The asserts admit only 1 to 4, so four distinct values mean both ends came up.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(r.range(5, 5), 5);
}

TEST(Random, FractionStaysInsideInclusiveRange) {
    engine::Random r(9);
    for (int i = 0; i < 2000; ++i) {
        const float v = r.range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
    }
}
