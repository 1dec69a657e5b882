/*
 * Checks the numbers that follow scoring: empirical p-values, the replicates behind them, the
 * secondary regression on haplotype pairs, and the command line for fennox. In a series of
 * statistics the observed value comes first and the replicates follow, and the p-value functions
 * rely on that order. Most expected values are small fractions that can be followed by hand. The
 * replicate test needs a scored window for its phenotypes and signs, while the others call the
 * functions on literal data.
 */
#include <gmock/gmock.h>

#include "analysis/output.h"
#include "analysis/permutation.h"
#include "analysis/runfennox.h"
#include "analysis/secondary.h"
#include "tests/analysis/scored_window.h"
#include "tests/support/printed.h"

namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::HasSubstr;

// The observed value counts as one of the series, so p is never 0. In {2, 1, 3, 4} the values 2, 3
// and 4 reach 2, which gives 3/4. Differences of 1e-9 count as ties, so that rounding cannot
// decide the result.
TEST(EmpiricalPValue, CountsTheReplicatesThatTieOrExceed) {
    const struct {
        std::vector<double> series;
        double p;
    } cases[] = {
        {{5, 1, 2, 3}, 0.25},
        {{2, 1, 3, 4}, 0.75},
        {{2, 2, 2 - 1e-9, 1}, 0.75},
        {{2}, 1},
        {{2, 2, 2 + 1e-9, 2 - 1e-9}, 1},  // nothing was permuted
        {{kNotComputable, kNotComputable}, 1},
        {{kNoSecondary, kNoSecondary, 0.5}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(empiricalPValue(c.series), c.p) << testing::PrintToString(c.series);
    }
}

// An observed value is ranked among all five, a replicate among the four replicates: 4 ranks 1/4
// and 1 ranks 4/4. A small product is extreme. None of the first products is as small as 4/25,
// which leaves 1/5; then 1/16 is, which makes 2/5. The tied replicates have 2/4 * 2/4 against 3/5
// * 3/5, so both count and p is 3/5.
TEST(EmpiricalPValue, CombinesTwoSeriesByTheirRanks) {
    // The observed shares multiply to 2/5 * 2/5; the replicates' to 1/4, 3/8, 3/16 and 1/2.
    EXPECT_DOUBLE_EQ(helper::combinedEmpiricalPValue({3.5, 4, 3, 2, 1}, {3.5, 1, 2, 4, 3}), 0.2);
    // Now the first replicate has 1/16.
    EXPECT_DOUBLE_EQ(helper::combinedEmpiricalPValue({3.5, 4, 3, 2, 1}, {3.5, 4, 2, 1, 3}), 0.4);
    // Two replicates tie with the observed values.
    EXPECT_DOUBLE_EQ(helper::combinedEmpiricalPValue({4, 4 - 1e-9, 4 - 2e-9, 2, 1},
                                                     {4, 4 - 1e-9, 4 - 2e-9, 2, 1}),
                     0.6);
    EXPECT_EQ(helper::combinedEmpiricalPValue({1}, {1}), 1);
}

TEST(Replicates, PermuteThePhenotypesAndAccumulateTheSignFlips) {
    const ScoredWindow window(sim::simulate({.trios = 30, .binary = false}), "--perm 2 --wperm 2");
    const Driver& driver = window.driver;
    Replicate replicate = observedData(driver);
    advance(replicate, 1, driver);
    // Replicates must be advanced in order, since each builds on the one before.
    advance(replicate, 2, driver);
    EXPECT_THAT(replicate.phenotype, testing::UnorderedElementsAreArray(driver.origQT));
    // Holds for the draws of the fixed seed; a change in how random numbers are used may leave
    // somebody in place.
    EXPECT_THAT(replicate.phenotype, testing::Pointwise(testing::Ne(), driver.origQT));
    for (int f = 1; f <= 30; ++f) {
        // Two flips cancel, so a family is flipped only when its signs multiply to a negative
        // number. The signs are indexed from 1, the flags from 0.
        EXPECT_EQ(replicate.flipped[f - 1] != 0, driver.permSign[1][f] * driver.permSign[2][f] < 0);
    }

    int negated = 0;
    for (int i = 0; i < 400; ++i) {
        // Starting from a fresh row makes each draw count on its own; a row kept between passes
        // would show all flips so far.
        CMatrix within{{1, -1}};
        Driver::permuteW(within);
        negated += within == CMatrix{{-1, 1}};
    }
    EXPECT_NEAR(negated, 200, 40);  // four standard deviations
}

// With betas (0, 1, 3) and V = diag(0, 1, 1), the pairs 12, 13, 23 have squared differences
// (1, 9, 4) and variances (1, 1, 2), so y = (-1, 23, 8) / 3 at equal weights. The covariance matrix
// is 2 [1 0 1; 0 1 1; 1 1 4], whose inverse is [3 1 -1; 1 3 -1; -1 -1 1] / 4, and y'Wy = 314 / 9.
// The names differ overall by (1, 2, 1) / 3, so x = (-1, 2, -1) / 9: x'Wy = 61 / 54, x'Wx = 7 /
// 162.
TEST(SecondaryAnalysis, GivesTheRegressionWorkedOutByHand) {
    const SettingsGuard guard;
    useReportFormat();
    ind::hapfreq1 = {1 / 3.0, 1 / 3.0, 1 / 3.0};
    const CMatrix covariance{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::vector<double> statistics;
    const auto analyse = [&](const std::vector<std::string>& names) {
        return printedBy([&] { statistics = secondary_analysis(names, {0, 1, 3}, covariance); });
    };
    // The slope is xy / xx = 183 / 7 = 26.142857, and its variance is 1 / xx = 162 / 7 =
    // 23.142857.
    const double xy = 61.0 / 54, xx = 7.0 / 162, yy = 314.0 / 9;
    EXPECT_THAT(analyse({"11-", "21-", "22-"}),
                HasSubstr("\n beta = 26.14285714\n var(beta) = \n[ 23.14285714 ]\n statistics = "));
    EXPECT_NEAR(statistics[0], xy * xy / (xx * yy), 1e-12);

    // Replaces the explained share of y'Wy by the slope over its standard error, 26.142857 /
    // 4.810702, about 5.434.
    par::secondary_use_reg = true;
    analyse({"11-", "21-", "22-"});
    const auto z = DoubleNear(xy / std::sqrt(xx), 1e-12);
    // The longest shared stretches are 2, 1 and 1 markers long; so are those around marker 3.
    EXPECT_THAT(statistics,
                ElementsAre(z, statistics[4], testing::_, testing::_, testing::Ne(statistics[0])));
    // Every pair of these names differs at marker 2 alone, so x is 0 once centred and there is no
    // slope to estimate.
    analyse({"111", "121", "131"});
    EXPECT_THAT(statistics, testing::Each(kNoSecondary));
}

TEST(FennoxCommand, CutsTheThresholdToTwoDecimals) {
    // Rounding would give 0.06 here. Thresholds below 0 are raised to 0.00, and those of 1 or more
    // become a plain 1.
    EXPECT_EQ(fennoxCommand("f", 0.059), "fennox f f.o1 f.o2 -ss -th 0.05 > f.dummy");
    for (const auto& [threshold, text] :
         {std::pair{0.5, "-th 0.50 "}, {-1, "-th 0.00 "}, {1, "-th 1 "}, {1e300, "-th 1 "}}) {
        EXPECT_THAT(fennoxCommand("f", threshold), HasSubstr(text));
    }
}

}  // namespace
