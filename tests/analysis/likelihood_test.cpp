/*
 * Checks the program's CFunction against answers found in other ways. The first two tests build a
 * ScoredWindow from simulated data and options, then take the observed data and each replicate
 * through both CFunction and PlainLikelihood at random parameters. The other two sum each person's
 * own likelihood, or compare with numbers worked out by hand. The options end up in the globals of
 * par, which both calculations read, so the window has to exist before either is made.
 */
#include <gmock/gmock.h>

#include "analysis/function.h"
#include "analysis/helper.h"
#include "tests/analysis/plain_likelihood.h"
#include "tests/analysis/scored_window.h"

namespace {

/// Unrelated people and trios, with ambiguous phases, haplotypes too rare to keep, and missing
/// genotypes and phenotypes.
sim::Study awkwardStudy(bool binary, bool xLinked = false) {
    // The trait is simulated as quantitative even for a binary study; its sign then decides the
    // status, and design.binary is set afterwards to match.
    sim::Study study = sim::simulate({.unrelated = 90,
                                      .trios = 40,
                                      .haplotypes = 6,
                                      .decay = 0.6,
                                      .missingRate = 0.06,
                                      .xLinked = xLinked,
                                      .binary = false,
                                      .effect = 0.5,
                                      .covariates = {{"age", 5, 1, 0.2}, {"pc", 0, 0.5, 0.3}}});
    study.design.binary = binary;
    for (sim::Person& person : study.people) {
        person.trait = binary ? person.trait > 0 : person.trait;
    }
    // The missing code depends on the trait: -1 beside the statuses 0 and 1, -9 beside
    // quantitative values, where -1 would be a real measurement.
    for (int i : {3, 17, 92, 95}) study.people[i].trait = binary ? -1 : -9;
    return study;
}

// For draws between 0 and 1, a spread of 0.6 keeps each value within 0.3 of zero. The standard
// deviation has to be positive, so where the layout has one it becomes a value from 1 to 2.
CVector randomParameters(const Model& model, double spread) {
    CVector param(model.nParam);
    for (double& value : param) value = spread * (CRandom::rand() - 0.5);
    if (const int sd = Layout(model).sd; sd != 0) param[sd] = 1 + CRandom::rand();
    return param;
}

void expectSameLikelihood(const ScoredWindow& window, Hypothesis hypothesis, double spread) {
    const Model model = window.model(hypothesis);
    CFunction fast(window.sample, model, window.driver);
    PlainLikelihood<long double> plain(window.driver, model);
    Replicate replicate = observedData(window.driver);
    for (int r = 0; r <= par::perm; ++r) {
        // Replicate 0 is the observed data. Later ones are made in place from the one before, so r
        // has to rise in single steps.
        if (r > 0) advance(replicate, r, window.driver);
        fast.setReplicate(replicate);
        plain.setReplicate(replicate);
        const CVector param = randomParameters(model, spread);
        const double expected = plain(param);
        // A conditional likelihood without effects is 0 up to rounding, hence the 1.
        EXPECT_NEAR(fast.func(param), expected, 1e-9 * (1 + std::abs(expected)))
            << "replicate " << r;
    }
}

class EveryKindOfModel : public testing::TestWithParam<const char*> {};

TEST_P(EveryKindOfModel, HasThePlainLikelihoodInEveryReplicate) {
    for (bool binary : {true, false}) {
        SCOPED_TRACE(binary ? "binary" : "quantitative");
        const std::string options = GetParam();
        // The study is X-linked only if the options begin with --xchr, so that option must stay
        // first in its string.
        const ScoredWindow window(awkwardStudy(binary, options.starts_with("--xchr")),
                                  options + " --at 6 --perm 2 --wperm 2");
        // Fewer than the six simulated haplotypes shows that rare ones were dropped.
        ASSERT_THAT(window.nHap, testing::AnyOf(3, 4));
        expectSameLikelihood(window, Hypothesis::kAlternate, 0.6);
        expectSameLikelihood(window, Hypothesis::kNull, 0.6);
    }
}

// With --var 0.01 the effects can explain more variance than the total allowed. That reaches the
// cap in PlainLikelihood::baseline(): 0.0095 counts as explained and 0.0005 is left.
INSTANTIATE_TEST_SUITE_P(
    Likelihood, EveryKindOfModel,
    testing::Values("", "--model b", "--model w --no_collapse", "--model bw/b --null 1,2",
                    "--model bw/ --null 1 --gxe", "--constrain 1,3,2,3/1,1,1,2", "--cov",
                    "--alt-cov", "--gxe --model bw", "--gxe0 --model w", "--no_trio_b --gxe",
                    "--mean 0.3 --var 2", "--mean 0.3 --var 0.01 --cov", "--var 3 --gxe --model bw",
                    "--prev 0.1 --gxe", "--prev 0.1 --gxe --model w", "--noweight --model bw",
                    "--cond", "--cond --prev 0.05 --model bw/w --null 2", "--cond --cov --var 2",
                    "--cond --gxe0 --mean 1 --var 9 --no_trio_b", "--cond --noweight", "--joint",
                    "--joint --cond --mean 0 --var 2 --cov", "--joint --noweight --model bw",
                    "--xchr", "--xchr --cond --prev 0.1", "--xchr --joint --cond --model bw"));

TEST(Likelihood, CountsPeopleWhoseProbabilityUnderflows) {
    // The spreads push probabilities below the smallest normal double, about 1e-308: a log odds of
    // -1000 gives about 1e-434, and a residual of 40 standard deviations a factor e^-800, about
    // 1e-347.
    const struct {
        bool binary;
        const char* options;
        double spread;
    } cases[] = {
        {true, "", 2000}, {true, "--cov --cond", 600}, {false, "", 60}, {false, "--cond", 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        const ScoredWindow window(awkwardStudy(c.binary), c.options + std::string(" --perm 4"));
        expectSameLikelihood(window, Hypothesis::kAlternate, c.spread);
    }
}

TEST(Likelihood, IsTheProductOfEachPersonsOwn) {
    // PlainLikelihood knows only the additive coding, so for --rec the sum over people is the
    // check.
    for (const auto& [binary, coding] :
         {std::pair{true, ""}, {false, ""}, {false, "--hs --rec --alt 1"}}) {
        const ScoredWindow window(
            awkwardStudy(binary),
            std::string("--gxe --model bw --mean 0.2 --var 4 --no_trio_b ") + coding);
        CFunction likelihood(window.sample, window.model(), window.driver);
        // func() goes first, because calculateLikelihood() takes no parameters and relies on those
        // given here.
        const double total = likelihood.func(randomParameters(window.model(), 0.2));
        double sum = 0;
        for (const auto& family : window.sample.family) {
            const double own = likelihood.calculateLikelihood(family->child);
            // A likelihood of 0 marks somebody without phases. Somebody without a phenotype can
            // still have a positive one, so the sum leaves them out explicitly.
            EXPECT_EQ(own == 0, family->child->box->nphase == 0);
            if (own > 0 && !helper::isMissing(helper::phenotype(*family->child))) {
                sum -= 2 * std::log(own);
            }
        }
        // A relative tolerance needs a positive total. With --var 4 the residual variance is at
        // least 0.05 * 4 = 0.2, so a density is at most 0.892 and its -2 ln is above 0.
        EXPECT_NEAR(sum, total, 1e-9 * total);
    }
}

TEST(Likelihood, KnowsTheMeanAndVarianceThatItExplains) {
    // Allele frequencies 3/4 and 1/4; the covariate has mean 2 and variance 2.
    const ScoredWindow window("T y\nC x\nM m\n", "1 m 0\n",
                              "a 1 0 0 1 5 1 A A\nb 1 0 0 1 6 3 A C\n", "--cov --var 10");
    CFunction likelihood(window.sample, window.model(), window.driver);
    likelihood.func({0, 1, 2});
    // Slot 1 is the covariate's slope and slot 2 the beta of C, which gives a mean of 3 and a
    // variance of 3.5. The covariate's values 1 and 3 have variance 2 with the divisor n - 1.
    EXPECT_DOUBLE_EQ(likelihood.calculateExpected(), 1 * 2 + 2 * 0.25 * 2);
    EXPECT_DOUBLE_EQ(likelihood.calculateVariance(), 1 * 2 + 2 * 0.75 * 0.25 * 4);

    // A quarter of the haplotypes make 7 carriers in 16, and 1 homozygote.
    for (const auto& [coding, share] :
         {std::pair{&par::model_dom, 7 / 16.0}, {&par::model_rec, 1 / 16.0}}) {
        *coding = true;
        // EXPECT rather than ASSERT matters here: a failure must not leave the test before the
        // global flag is reset.
        EXPECT_DOUBLE_EQ(likelihood.calculateExpected(), 1 * 2 + share * 2);
        EXPECT_DOUBLE_EQ(likelihood.calculateVariance(), 1 * 2 + share * (1 - share) * 4);
        *coding = false;
    }

    // A slope of 3 explains 9 * 2 = 18, more than the total of 10, so the likelihood caps it at
    // 0.95 * 10. The results_ functions report the uncapped 18.
    likelihood.func({0, 3, 0});
    EXPECT_DOUBLE_EQ(likelihood.calculateVariance(), 9.5);
    EXPECT_DOUBLE_EQ(results_calculateVariance(window.driver, likelihood.model()), 18);
    EXPECT_DOUBLE_EQ(results_calculateExpected(window.driver, likelihood.model()), 6);
}

}  // namespace
