/*
 * Checks the model fit against answers obtained in other ways: stored reference figures, a plain
 * likelihood differentiated numerically, and cases whose result can be worked out by hand. A
 * ScoredWindow supplies the sample, model and driver; estimate fits one hypothesis and takes the
 * covariance from the same likelihood object. Parameters are numbered from 1 throughout. Options
 * reach the fit partly through the globals in par, so a window has to be built before its settings
 * are read or changed.
 */
#include "analysis/fit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/analysis/plain_likelihood.h"
#include "tests/analysis/scored_window.h"

namespace {

struct Estimate {
    Fit fit;
    // Empty when the data leave some parameter undetermined.
    std::optional<CMatrix> covariance;

    // The variances are on the diagonal. value() throws if there is no covariance, so a test that
    // needs one fails instead of reading nothing.
    [[nodiscard]] double standardError(int i) const { return std::sqrt(covariance.value()[i][i]); }
};

Estimate estimate(const ScoredWindow& window, Hypothesis hypothesis = Hypothesis::kAlternate) {
    CFunction likelihood(window.sample, window.model(hypothesis), window.driver);
    const Fit fit = fitModel(likelihood);
    return {fit, covarianceOf(fit, likelihood)};
}

double ratioStatistic(const ScoredWindow& window) {
    // The drop in -2 log likelihood from null to alternate: 100 against 95 gives 5.
    return estimate(window, Hypothesis::kNull).fit.minus2LL - estimate(window).fit.minus2LL;
}

TEST(Fit, AgreesWithGlmAndLmWherePhaseIsCertain) {
    const std::string folder = SOURCE_DIR "/tests/analysis/reference/";
    std::ifstream pedFile(folder + "certain.ped");
    const std::string ped(std::istreambuf_iterator<char>(pedFile), {});
    std::ifstream expected(folder + "expected.txt");
    int models = 0;
    // Each record starts with a trait and an option, and the body reads the rest of its numbers.
    // Reading too few or too many would put the next record out of step.
    for (std::string trait, option; expected >> trait >> option; ++models) {
        SCOPED_TRACE(trait + " " + option);
        // One pedigree serves both traits; the one not being analysed gets the letter X in place
        // of A or T.
        const std::string traits =
            trait == "status" ? "A status\nX grams\n" : "X status\nT grams\n";
        const ScoredWindow window(traits + "C age\nM a\nM b\n", "1 a 0\n1 b 0\n", ped, option);
        const Estimate alternate = estimate(window);
        // Each call takes the next number from the file, so the calls must stay in file order:
        // alternate, null, then an estimate and its standard error for each parameter.
        const auto next = [&] { return *std::istream_iterator<double>(expected); };
        // The reference has eight digits; the descent stops within 1e-4 standard errors.
        EXPECT_NEAR(alternate.fit.minus2LL, next(), 1e-4);
        EXPECT_NEAR(estimate(window, Hypothesis::kNull).fit.minus2LL, next(), 1e-4);
        for (int i = 1; i <= alternate.fit.estimates.getCol(); ++i) {
            // Two separate statements fix the order of reading, which function arguments would
            // not.
            const double beta = next();
            const double standardError = next();
            EXPECT_NEAR(alternate.fit.estimates[i], beta, 1e-3 * standardError) << i;
            EXPECT_NEAR(alternate.standardError(i), standardError, 1e-3 * standardError) << i;
        }
    }
    // Without this count, a reference file that cannot be opened would mean no passes through the
    // loop and a test that succeeds.
    EXPECT_EQ(models, 6);
}

/// Checks a fit by one Newton step on the plain likelihood: what that would gain, and the
/// standard errors that its central differences give.
void expectExact(const ScoredWindow& window) {
    const Estimate found = estimate(window);
    // The covariance is dereferenced below, so the check has to stop here if there is none.
    ASSERT_TRUE(found.covariance);
    // The extra precision of long double matters because the differences below subtract nearly
    // equal values.
    PlainLikelihood<long double> plain(window.driver, window.model());
    const int n = found.fit.estimates.getCol();
    const CMatrix precision = found.covariance->inverse();
    // A hundredth of the standard error that the parameter would have with the others held fixed,
    // so the steps suit parameters of any scale.
    const auto step = [&](int i) { return 0.01 / std::sqrt(precision[i][i]); };
    const auto at = [&](int i, int di, int j, int dj) {
        CVector param = found.fit.estimates;
        // The two moves add up when i equals j, which lets one formula below serve the diagonal
        // too.
        param[i] += di * step(i);
        param[j] += dj * step(j);
        return plain(param);
    };
    CColVector slope(n);
    CMatrix information(n, n);
    for (int i = 1; i <= n; ++i) {
        // The plain function is -2 log likelihood, so dividing by 4 steps instead of 2 gives the
        // slope of minus the log likelihood.
        slope[i] = (at(i, 1, i, 0) - at(i, -1, i, 0)) / (4 * step(i));
        for (int j = 1; j <= i; ++j) {
            // On the diagonal this is (f(2h) - 2f(0) + f(-2h)) / 8h², half the second derivative
            // of -2 log likelihood, which is the information. The other entries are halved in the
            // same way.
            information[i][j] = information[j][i] =
                (at(i, 1, j, 1) - at(i, 1, j, -1) - at(i, -1, j, 1) + at(i, -1, j, -1)) /
                (8 * step(i) * step(j));
        }
    }
    const CMatrix covariance = information.inverse();
    // The two likelihoods differ by rounding only. A gain below 0.001 is lost in the report's three
    // decimals, and differences over 0.01 standard errors are good to well within 0.2%.
    EXPECT_NEAR(found.fit.minus2LL, plain(found.fit.estimates), 1e-6);
    // With both derivatives halved, this product is the amount by which a Newton step would lower
    // -2 log likelihood.
    EXPECT_LT(slope.transpose() * (covariance * slope), 0.001);
    for (int i = 1; i <= n; ++i) {
        EXPECT_NEAR(found.standardError(i) / std::sqrt(covariance[i][i]), 1, 0.002) << i;
    }
}

// The spreads are far apart, 12 against 0.01, but the effects per standard deviation are close: 12
// * 0.02 = 0.24 and 0.01 * 20 = 0.2.
const std::vector<sim::Covariate> kAgeAndComponent = {{"age", 50, 12, 0.02}, {"pc", 0, 0.01, 20}};

struct Study {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    sim::Design design;
    const char* options;
};

class OrdinaryStudy : public testing::TestWithParam<Study> {};

TEST_P(OrdinaryStudy, ReachesTheMaximumAndItsCurvature) {
    for (int seed : {1, 2}) {
        sim::Design design = GetParam().design;
        design.seed = seed;
        design.missingRate = 0.02;
        expectExact(ScoredWindow(sim::simulate(design), GetParam().options, seed));
    }
}

// The traits differ widely in origin and spread, from 37 with a deviation of 0.4 to 3400 with 450,
// so a fit that depended on scale would show here. The fixed means and variances are deliberately
// near the simulated values without being equal to them.
INSTANTIATE_TEST_SUITE_P(
    Fit, OrdinaryStudy,
    testing::Values(
        Study{"Binary", {.unrelated = 500, .effect = 0.5}, "--eps 1e-8"},
        Study{"Covariates", {.unrelated = 500, .covariates = kAgeAndComponent}, "--cov"},
        Study{"Height",
              {.unrelated = 500, .binary = false, .intercept = 170, .effect = 2, .sd = 7},
              ""},
        Study{"Temperature", {.unrelated = 500, .binary = false, .intercept = 37, .sd = 0.4}, ""},
        Study{"FixedMeanAndVariance",
              {.unrelated = 500, .binary = false, .intercept = 3400, .effect = 300, .sd = 450},
              "--mean 3500 --var 250000"},
        Study{"TwentyParameters",
              {.unrelated = 100,
               .trios = 200,
               .binary = false,
               .intercept = 37,
               .sd = 0.4,
               .covariates = kAgeAndComponent},
              "--model bw --gxe"},
        Study{"AffectedTrios",
              {.trios = 200, .intercept = -3, .effect = 0.7, .affectedOnly = true},
              "--cond --prev 0.05 --model w"},
        Study{"ConditionalQuantitative",
              {.trios = 200, .binary = false, .intercept = 170, .effect = 3, .sd = 7},
              "--cond --mean 171 --var 52"}),
    [](const auto& info) { return info.param.name; });

TEST(Fit, DoesNotDependOnUnitsOrOrigin) {
    const auto analyse = [](double unit, double origin) {
        sim::Study study = sim::simulate({.unrelated = 300,
                                          .missingRate = 0.02,
                                          .binary = false,
                                          .effect = 0.3,
                                          .covariates = {{"x", 0, 1, 0.5}}});
        // Two decimals, so that every version is written exactly.
        const auto convert = [&](double& x) { x = origin + unit * std::round(100 * x) / 100; };
        for (sim::Person& person : study.people) {
            convert(person.trait);
            // Trait and covariate get the same unit, so a slope of one on the other, and its
            // standard error, should come out unchanged.
            convert(person.covariates[0]);
        }
        const ScoredWindow window(study, "--gxe");
        // The interactions end just before the `between` block of the parameters.
        const int lastInteraction = Layout(window.model()).between - 1;
        return std::pair(ratioStatistic(window), estimate(window).standardError(lastInteraction));
    };
    const auto [statistic, standardError] = analyse(1, 0);
    // The negative unit also turns both scales round.
    for (const auto& [unit, origin] : {std::pair{1e6, 0.0}, {1e-6, 0}, {1, 1000}, {-100, 5e5}}) {
        const auto converted = analyse(unit, origin);
        // Values are stored in single precision, which near 1000 is 3e-5.
        EXPECT_NEAR(converted.first, statistic, 2e-3) << unit << ' ' << origin;
        EXPECT_NEAR(converted.second, standardError, 1e-4) << unit << ' ' << origin;
    }
}

TEST(Fit, FindsTheBetterSideOfTheCapOnAFixedVariance) {
    // The covariate explains 99% of the trait, and a little more than the fixed variance.
    const ScoredWindow window(
        sim::simulate({.unrelated = 300, .binary = false, .covariates = {{"x", 0, 1, 10}}}),
        "--cov --var 1");
    // An effect of 10 explains 100 times the covariate's variance, slightly more than the 99.5
    // fixed here. The value replaces that of --var and can be set only once the sample's own
    // variance is known.
    par::fixed_var = 99.5 * window.sample.covariate[0]->var;
    const Model null = window.model(Hypothesis::kNull);
    PlainLikelihood<long double> plain(window.driver, null);
    const Fit fit = estimate(window, Hypothesis::kNull).fit;
    // The slopes tried run from 9.8 to 10.198, on both sides of the square root of 99.5, about
    // 9.975. The fit may not be worse than any of them by 0.01 or more.
    for (int step = 0; step < 200; ++step) {
        EXPECT_LT(fit.minus2LL, plain({fit.estimates[1], 9.8 + 0.002 * step}) + 0.01) << step;
    }
}

TEST(Fit, LeavesWhatTheDataCannotDetermineAtZeroAndWithoutIntervals) {
    // A covariate that is 7 for everyone cannot be told from the intercept, and unrelated people
    // say nothing about effects within families.
    sim::Study study =
        sim::simulate({.unrelated = 300, .effect = 0.5, .covariates = {{"constant", 7, 0, 0}}});
    const double plain = ratioStatistic(ScoredWindow(study, ""));
    for (const char* options : {"--cov", "--model bw", "--joint"}) {
        const ScoredWindow window(study, options);
        const Estimate found = estimate(window);
        EXPECT_FALSE(found.covariance) << options;
        const Layout layout(window.model());
        if (!par::joint) {
            // A parameter without information must not change the statistic.
            EXPECT_NEAR(ratioStatistic(window), plain, 1e-5) << options;
            EXPECT_NEAR(found.fit.estimates[par::alt_cov ? layout.cov : layout.within], 0, 1e-4);
        }
    }
}

TEST(Fit, EstimatesFrequenciesAsTheAlleleCountsOfThoseWhoCount) {
    // Phasing sees the females, half of whose alleles are C. The fit leaves out the one without a
    // phenotype and takes in the males: 5 A and 2 C.
    const std::string ped =
        "a 1 0 0 2 1 A A\nb 1 0 0 2 2 A C\nc 1 0 0 2 0 C C\n"
        "d 1 0 0 1 1 A A\ne 1 0 0 1 2 A A\nf 1 0 0 1 2 C C\n";
    for (const std::string options : {"", "--noweight", "--cond --prev 0.1"}) {
        const ScoredWindow window("A y\nM m\n", "1 m 0\n", ped, "--xchr --joint " + options);
        // jointFrequencies reads the frequencies out of a model's parameters, so the fitted ones
        // are put in first.
        Model null = window.model(Hypothesis::kNull);
        null.param = estimate(window, Hypothesis::kNull).fit.estimates;
        CVector frequencies;
        jointFrequencies(null, frequencies);
        // The descent stops within 1e-4 standard errors.
        EXPECT_NEAR(frequencies[1], 5.0 / 7, 1e-4) << options;
    }
}

TEST(Fit, FindsTheLimitWhenTheTraitIsSeparatedOrConstant) {
    sim::Study study = sim::simulate({.unrelated = 100, .markers = 1, .haplotypes = 2});
    double cases = 0;
    // The assignment gives 1 to everyone whose alleles are not "11" and 0 to the rest, and its
    // value is added to the count. The genotype then predicts the trait without error.
    for (sim::Person& person : study.people) cases += person.trait = person.alleles != "11";
    // The alternate fits perfectly, which leaves the null's deviance.
    const double deviance =
        -2 * (cases * std::log(cases / 100) + (100 - cases) * std::log(1 - cases / 100));
    // The coefficients have no finite maximum here, but the statistic has a limit. With 30 cases
    // among 100 it would be 122.17.
    EXPECT_NEAR(ratioStatistic(ScoredWindow(study, "")), deviance, 1e-4);

    // With one value for everybody the alternate has nothing to add, whether the trait is taken as
    // binary or as quantitative with no variance.
    for (sim::Person& person : study.people) person.trait = 1;
    for (bool binary : {true, false}) {
        study.design.binary = binary;
        EXPECT_NEAR(ratioStatistic(ScoredWindow(study, "")), 0, 1e-4);
    }
}

}  // namespace
