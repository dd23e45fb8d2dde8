/*
 * Seeds the shared generator twice with 42 and expects the same 20 draws from Below(1000) both
 * times. It then checks that Below returns 0 for any bound at or below zero, stays within [0, n)
 * and reaches n - 1, and that Uniform stays within [0, 1).
 */
#include "editor/core/random.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace zv {
namespace {

constexpr int IntMin = std::numeric_limits<int>::min();
constexpr int IntMax = std::numeric_limits<int>::max();

TEST(Random, SeedRepeatsAndBoundsHold)
{
    Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::Below(1000));
    Random::Seed(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Below(1000), first[i]);

    EXPECT_EQ(Random::Below(0), 0);
    EXPECT_EQ(Random::Below(-5), 0);
    EXPECT_EQ(Random::Below(IntMin), 0);
    bool sawLast = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Below(3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        // 2000 draws from Below(3) must hit 2 at least once, so the top value under the bound is
        // reachable.
        sawLast |= v == 2;
        const double u = Random::Uniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    EXPECT_TRUE(sawLast);
    // The largest int bound must still give a non-negative result.
    EXPECT_GE(Random::Below(IntMax), 0);
}

} // namespace
} // namespace zv
