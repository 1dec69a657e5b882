/*
 * Checks statistical functions against closed forms, published normal points and hand
 * calculations, and checks inverse functions by feeding them probabilities whose arguments are
 * known. The tests that depend on exact random draws seed the shared generator first, because
 * their expected values hold only for that seed and that number of draws. The last two tests cover
 * arrays with chosen index bounds, whose allocation and release must be given the same bounds.
 */
#include "numeric/cmymath.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "numeric/crandom.h"
#include "tests/support/fatal.h"
#include "tests/support/printed.h"

namespace {

using testing::ElementsAre;

TEST(MyMath, NormalDensityTakesAVariance) {
    // With variance 4 the deviation is 2, so this is the standard density at 1, halved; reading
    // the 4 as a deviation would give about 0.088.
    EXPECT_DOUBLE_EQ(mymath::normden(3, 1, 4), 0.12098536225957168);
}

TEST(MyMath, PValuesKeepTheirDigitsHoweverSmall) {
    // Relative errors, against the accuracy promised. With 2 degrees of freedom the tail is
    // e^(-x/2); the normal points are mpmath's.
    const struct {
        // Here p is an upper tail and z the standard normal point that cuts it off.
        double p, z;
    } cases[] = {
        {0.025, 1.959963984540054}, {1e-40, 13.3109213714251709}, {1e-290, 36.4207316732079988}};
    for (const auto& [p, z] : cases) {
        EXPECT_NEAR(mymath::nchi(-2 * std::log(p), 2, 0) / p, 1, 1e-12);
        // A chi-square with one degree of freedom is a squared normal, so its upper tail holds
        // both normal tails, 2p.
        EXPECT_NEAR(mymath::nchi(z * z, 1, 0) / (2 * p), 1, 1e-12);
        EXPECT_NEAR(mymath::norm(2 * z, 0, 2) / p, 1, 1e-12);
        EXPECT_NEAR(mymath::invnorm(p, 5, 2) / (5 + 2 * z), 1, 1e-12);
    }
    EXPECT_EQ(mymath::invnorm(0.5, 5, 2), 5);
    // The probability is an upper tail, so one above a half gives a point below the mean.
    EXPECT_NEAR(mymath::invnorm(0.975, 0, 1), -1.959963984540054, 1e-12);
}

TEST(MyMath, NoPValueIsMadeUpOutsideTheDomain) {
    EXPECT_EQ(mymath::nchi(0, 3, 0), 1);
    EXPECT_EQ(mymath::nchi(-1e-9, 3, 0), 1);
    EXPECT_EQ(mymath::nchi(2, 0, 0), 1);
    for (const double p :
         {mymath::nchi(2, -1, 0), mymath::nchi(2, 1, -1), mymath::nchi(NAN, 1, 0),
          mymath::nchi(NAN, 0, 0), mymath::norm(1, 0, 0), mymath::norm(NAN, 0, 1)}) {
        EXPECT_TRUE(std::isnan(p)) << p;
    }
    // An infinite point is reported as 0, whatever the mean, so callers cannot tell this from a
    // true answer of 0.
    EXPECT_EQ(mymath::invnorm(0, 5, 1), 0);
    EXPECT_EQ(mymath::invnorm(1, 5, 1), 0);
}

TEST(MyMath, PermuteMakesOneCycleFromOneDrawFewerThanItsLength) {
    CRandom::srand(0);
    std::vector<int> v;
    mymath::permute(v);
    v = {9};
    mymath::permute(v);
    EXPECT_THAT(v, ElementsAre(0));
    v = {9, 9, 9};
    mymath::permute(v);
    // The old contents are ignored and replaced by indices. Following them from 0 goes to 2, then
    // 1, then back to 0, a single cycle.
    EXPECT_THAT(v, ElementsAre(2, 0, 1));
    // Three elements took two draws, and the empty and one-element vectors took none; any extra
    // draw would shift this value.
    EXPECT_DOUBLE_EQ(CRandom::rand(), 0.7564104859514211) << "the generator's third value";

    v.resize(50);
    mymath::permute(v);
    int length = 1;
    // The limit on length ends the walk if it falls into a loop that misses 0.
    for (int i = v[0]; i != 0 && length <= 50; i = v[i]) ++length;
    EXPECT_EQ(length, 50);
}

TEST(MyMath, PermuteThisStartsFromTheGivenOrder) {
    CRandom::srand(0);
    std::vector<int> v = {10, 11, 12};
    mymath::permute_this(v);
    // The same seed gave the indices 2, 0, 1 above; here they pick 12, 10, 11 out of the given
    // order.
    EXPECT_THAT(v, ElementsAre(12, 10, 11));
}

TEST(MyMath, NormalDeviateUsesTwoDrawsInOrder) {
    CRandom::srand(1);
    // The first draw sets the radius and the second the angle, so swapping them would change the
    // result.
    EXPECT_DOUBLE_EQ(mymath::rndnorm(), std::sqrt(-2 * std::log(0.41599935685098144)) *
                                            std::cos(2 * std::numbers::pi * 0.09196489075755929));
}

TEST(MyMath, NormdistIsTheLowerTailToSevenDecimals) {
    for (const double x : {-3.0, -0.7, 0.0, 1.5}) {
        // By symmetry the lower tail at x equals the upper tail at -x, which is what norm returns.
        EXPECT_NEAR(mymath::normdist(x), mymath::norm(-x, 0, 1), 7.5e-8);
    }
}

TEST(MyMath, PowerAndSampleSizeAgreeWithTheNormalTest) {
    // With one degree of freedom the statistic is (Z + 3)^2. The searches are good to 1e-8 each.
    const double z = 1.959963984540054;
    // The statistic exceeds z^2 when Z + 3 lies above z or below -z; by symmetry the second part
    // is the upper tail with mean -3.
    const double power = mymath::norm(z, 3, 1) + mymath::norm(z, -3, 1);
    EXPECT_NEAR(mymath::pdf_power(0.05, 1, 9), power, 1e-8);
    // The last argument is the chance of missing the effect. A noncentrality of 9 at 0.01 per
    // observation needs 9 / 0.01 = 900.
    EXPECT_NEAR(mymath::pdf_sample(0.05, 1, 0.01, 1 - power), 900, 900 * 2e-8);
    EXPECT_NEAR(mymath::invnchi(power, 1, 9), z * z, z * z * 1e-8);
    EXPECT_NEAR(mymath::ncpnchi(power, 1, z * z), 9, 9e-8);
    // No effect makes the power fall below the level.
    EXPECT_TRUE(std::isnan(mymath::pdf_sample(0.05, 1, 0.01, 0.99)));
    EXPECT_TRUE(std::isnan(mymath::ncpnchi(0.01, 1, z * z)));
    EXPECT_EQ(mymath::ncpnchi(0, 1, 1), 0);
    EXPECT_EQ(mymath::invnchi(0, 1, 1), 0);
}

TEST(MyMath, CountsAreExactWhileTheyFitAnInt) {
    // Row 33 is the last that fits, since its largest entry is 1166803110, while combin(34, 17)
    // would be 2333606220. At k = n the sum also requires combin(n - 1, n) to be 0.
    for (int n = 1; n <= 33; ++n) {
        for (int k = 1; k <= n; ++k) {
            ASSERT_EQ(mymath::combin(n, k),
                      mymath::combin(n - 1, k - 1) + mymath::combin(n - 1, k));
        }
    }
    EXPECT_EQ(mymath::combin(8, 3), 56);
    EXPECT_EQ(mymath::combin(INT_MAX, INT_MAX - 1), INT_MAX);
    EXPECT_EQ(mymath::combin(INT_MAX, -2), 1);
    EXPECT_EQ(mymath::factorial(-1), 1);
    EXPECT_EQ(mymath::factorial(12), 479001600);
    expectFatal([] { return mymath::combin(34, 17); }, "combin.34, 17. is too large");
    expectFatal([] { return mymath::factorial(13); }, "factorial.13. is too large");
}

TEST(MyMath, SampleStatisticsMatchThoseWorkedByHand) {
    const CColVector x{1, 3, 5};
    const CColVector y{4, 0, 2};
    EXPECT_EQ(mymath::mean(x), 3);
    // The deviations are -2, 0, 2, so the squares sum to 8 and are divided by n - 1 = 2.
    EXPECT_EQ(mymath::variance(x), 4);
    EXPECT_EQ(mymath::stdev(x), 2);
    EXPECT_EQ(mymath::covariance(x, y), -2);
    EXPECT_EQ(mymath::correlation(x, y), -0.5);
    expectFatal(
        [&] {
            return mymath::covariance(x, CColVector{1, 2});
        },
        "Covariance: vectors have unequal N");
}

TEST(MyMath, QuadraticFormsMatchThoseWorkedByHand) {
    // The determinant is 3, and (1, -1) has the quadratic form 2 in the inverse.
    const CMatrix s{{2, 1}, {1, 2}};
    EXPECT_DOUBLE_EQ(mymath::normden(CColVector{4, 0}, CColVector{3, 1}, s),
                     std::exp(-1) / (2 * std::numbers::pi * std::sqrt(3)));
    // b1 - b2 = 4 has variance 2, and is tested against 1.
    EXPECT_DOUBLE_EQ(
        mymath::linear_hypothesis(CColVector{5, 1}, s, CMatrix{{1, -1}}, CColVector{1}), 4.5);
}

// The sanitizer build sees an index outside its block, and a block that is not freed.
TEST(MyMath, ArraysCoverTheirIndexRanges) {
    double* v = nullptr;
    EXPECT_EQ(printedBy([&] { v = mymath::nr_vector(-3, 4); }), "\nAllocated VAR\n");
    // Both bounds belong to the range, so these are the first and last of eight elements.
    v[-3] = v[4] = 1;
    mymath::free_nr_vector(v, -3, 4);

    int*** t = mymath::nr_i3tensor(-1, 0, 5, 7, 2, 5);
    // The three indices split n from 0 to 23 into 2 layers of 3 rows of 4, shifted to the lower
    // bounds.
    for (int n = 0; n < 24; ++n) t[n / 12 - 1][n / 4 % 3 + 5][n % 4 + 2] = n;
    // The elements must lie in one contiguous block, with the last index running fastest.
    for (int n = 0; n < 24; ++n) EXPECT_EQ((&t[-1][5][2])[n], n);
    mymath::free_nr_i3tensor(t, -1, 0, 5, 7, 2, 5);
    // The range 1 to 0 is empty but valid, unlike 5 to 1 in the next test.
    mymath::free_nr_3tensor(mymath::nr_3tensor(1, 0, 1, 2, 1, 2), 1, 0, 1, 2, 1, 2);
}

TEST(MyMath, AnImpossibleArrayIsFatal) {
    expectFatal([] { return mymath::nr_vector(LONG_MIN, LONG_MAX); },
                "allocation failure in vector");
    expectFatal([] { return mymath::nr_3tensor(5, 1, 1, 1, 1, 1); }, "failure 1 in f3tensor");
    // Here 4 times 2^62 is 2^64, which wraps to 0 in 64 bits, so the size must be checked before
    // multiplying or the request would look tiny.
    expectFatal([] { return mymath::nr_3tensor(1, 4, 1, 1L << 62, 1, 1); },
                "failure 2 in f3tensor");
    expectFatal([] { return mymath::nr_i3tensor(1, 2, 1, 2, 1, 1L << 62); },
                "failure 3 in i3tensor");
}

}  // namespace
