#include "numeric/cmymath.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numeric/crandom.h"

namespace {

using testing::ElementsAre;

TEST(MyMath, NormalDensityTakesAVariance) {
    EXPECT_DOUBLE_EQ(mymath::normden(3, 1, 4), 0.12098536225957168);
}

TEST(MyMath, PValuesKeepTheirDigitsHoweverSmall) {
    // Relative errors, against the accuracy promised. With 2 degrees of freedom the tail is
    // e^(-x/2); the normal points are mpmath's.
    const struct {
        double p, z;
    } cases[] = {
        {0.025, 1.959963984540054}, {1e-40, 13.3109213714251709}, {1e-290, 36.4207316732079988}};
    for (const auto& [p, z] : cases) {
        EXPECT_NEAR(mymath::nchi(-2 * std::log(p), 2, 0) / p, 1, 1e-12);
        EXPECT_NEAR(mymath::nchi(z * z, 1, 0) / (2 * p), 1, 1e-12);
        EXPECT_NEAR(mymath::norm(2 * z, 0, 2) / p, 1, 1e-12);
        EXPECT_NEAR(mymath::invnorm(p, 5, 2) / (5 + 2 * z), 1, 1e-12);
    }
    EXPECT_EQ(mymath::invnorm(0.5, 5, 2), 5);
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
    EXPECT_THAT(v, ElementsAre(2, 0, 1));
    EXPECT_DOUBLE_EQ(CRandom::rand(), 0.7564104859514211) << "the generator's third value";

    v.resize(50);
    mymath::permute(v);
    int length = 1;
    for (int i = v[0]; i != 0 && length <= 50; i = v[i]) ++length;
    EXPECT_EQ(length, 50);
}

TEST(MyMath, PermuteThisStartsFromTheGivenOrder) {
    CRandom::srand(0);
    std::vector<int> v = {10, 11, 12};
    mymath::permute_this(v);
    EXPECT_THAT(v, ElementsAre(12, 10, 11));
}

}  // namespace
