/*
 * Checks that DefaultRandom's values stay in range and spread evenly, that seeded generators
 * repeat each other even across Randomize(), and that clock reseeding keeps varying.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(DefaultRandom, ValuesStayInRangeAndCoverIt)
{
    DefaultRandom random(12345);
    std::array<int, 9> seen{};
    for (int i = 0; i < 9000; ++i) {
        const int v = random.Random(9);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 9);
        ++seen[size_t(v)];
    }
    // 9000 draws over 9 values expect 1000 each; 150 is the allowed spread.
    for (int count : seen)
        EXPECT_NEAR(count, 1000, 150);
    EXPECT_EQ(random.Random(1), 0);
    for (int i = 0; i < 100; ++i) {
        const int v = random.RandomRange(1, 10);
        EXPECT_GE(v, 1);
        // The upper bound 10 is excluded.
        EXPECT_LE(v, 9);
    }
}

TEST(DefaultRandom, FixedSeedRepeatsAndReseedingInOneTickDoesNotRepeat)
{
    DefaultRandom a(7), b(7);
    for (int i = 0; i < 50; ++i) {
        a.Randomize();
        EXPECT_EQ(a.Random(1000), b.Random(1000));
    }
    // Reseeding from the clock again and again must not restart one sequence.
    DefaultRandom clock;
    int repeats = 0;
    int previous = -1;
    for (int i = 0; i < 200; ++i) {
        clock.Randomize();
        const int v = clock.Random(1000000);
        repeats += v == previous;
        previous = v;
    }
    // Equal neighbouring draws from a million values should be rare.
    EXPECT_LT(repeats, 3);
}

} // namespace
