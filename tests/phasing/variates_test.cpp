/*
 * Checks random deviates against known moments, a replayed drand48 stream and a full list of
 * permutations. Each test first seeds that shared generator, so its outcome does not vary from run
 * to run.
 */
#include "phasing/variates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace phasing {
namespace {

constexpr int kDraws = 100000;

// Each tolerance is five standard errors of its estimate.
TEST(Variates, GammaDeviatesHaveTheMeanAndVarianceOfTheirShape) {
    srand48(1);
    Variates variates;
    for (const double a : {0.05, 0.5, 1.0, 1.0 + 1e-12, 2.0, 3.0, 99.0, 150.0}) {
        double sum = 0;
        double squares = 0;
        for (int i = 0; i < kDraws; ++i) {
            const double deviation = variates.rgamma(a) - a;
            sum += deviation;
            squares += deviation * deviation;
        }
        EXPECT_NEAR(sum / kDraws, 0, 5 * std::sqrt(a / kDraws)) << a;
        // A gamma deviate of shape a has variance a, and its squared deviation has variance 2a^2 +
        // 6a.
        EXPECT_NEAR(squares / kDraws, a, 5 * std::sqrt((2 * a * a + 6 * a) / kDraws)) << a;
    }
}

TEST(Variates, NormalDeviatesUseBothOfEachPair) {
    srand48(2);
    const auto [first, second] = norm2();
    // If snd() dropped the second deviate of a pair, this third value would arrive too early.
    const double third = norm2().first;
    srand48(2);
    Variates variates;
    for (const double expected : {first, second, third}) EXPECT_EQ(variates.snd(), expected);
}

TEST(Variates, EveryOrderCanBeDrawnAndNothingElse) {
    srand48(3);
    std::set<std::vector<int>> drawn;
    for (int i = 0; i < 2000; ++i) drawn.insert(ranord(4));
    std::vector<int> order{0, 1, 2, 3};
    do {
        // erase() returns 0 for an order that was not drawn; whatever is left afterwards is no
        // permutation.
        EXPECT_EQ(drawn.erase(order), 1);
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_TRUE(drawn.empty());
}

}  // namespace
}  // namespace phasing
