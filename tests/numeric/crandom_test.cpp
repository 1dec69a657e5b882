/*
 * Compares the generator with known values, then checks its range and mean for large seeds. The
 * state is shared and set by srand, so each test seeds before it relies on a draw.
 */
#include "numeric/crandom.h"

#include <gtest/gtest.h>

TEST(CRandom, GivesTheKnownSequenceFromSeedsZeroAndOne) {
    // Seeds 0 and 1 must start the same sequence.
    for (const unsigned long seed : {1, 0}) {
        CRandom::srand(seed);
        for (const double known : {0.41599935685098144, 0.09196489075755929, 0.7564104859514211}) {
            EXPECT_EQ(CRandom::rand(), known);
        }
        CRandom::srand(seed);
        // The result is the fraction scaled and truncated: 0.41599935685 * 9999 = 4159.58 gives
        // 4159.
        for (const int known : {4159, 919, 7563, 5296, 9303}) EXPECT_EQ(CRandom::rand(9999), known);
    }
    EXPECT_EQ(CRandom::rand(1), 0);
    EXPECT_EQ(CRandom::rand(0), -1);
}

TEST(CRandom, StaysUniformInsideTheOpenIntervalWhateverTheSeed) {
    constexpr int kDraws = 10000;
    for (const unsigned long seed : {42UL, 0x7fffffffUL, 0x80000000UL, 0x80000001UL, ~0UL}) {
        CRandom::srand(seed);
        double sum = 0.0;
        for (int i = 0; i < kDraws; ++i) {
            const double u = CRandom::rand();
            ASSERT_TRUE(0.0 < u && u < 1.0) << seed;
            sum += u;
        }
        EXPECT_NEAR(sum / kDraws, 0.5, 0.012) << seed;  // four standard errors
    }
}
