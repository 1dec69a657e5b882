/*
 * Tests the distribution routines, their inversions and the functions beneath them. The describe()
 * wrapper gives routines of different signatures one form, so that tables of cases can run through
 * expectVerdict(). A list of values starts with p and q, followed by the distribution's arguments;
 * which = 1 asks for the two tails and a higher number for one of the arguments. Later tests call
 * the incomplete gamma and beta routines and the small support functions directly through
 * pointers.
 */
#include "numeric/distributions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Values = std::vector<double>;
using dist::kNaN;
using testing::ElementsAre;
using testing::NanSensitiveDoubleEq;
using testing::Pointwise;

// Marks a slot that a routine must either fill or leave alone, so that the tests can tell which it
// did.
constexpr double kUnset = -77;

/// What a `cdf` routine left: p, q and the distribution's arguments, then status and bound.
struct Outcome {
    Values values;
    // No case expects 99, so a routine that never sets its status is caught.
    int status = 99;
    double bound = kUnset;
};

struct Cdf {
    std::string name;
    /// For which = 2, 3, ...: the position among the values of the quantity sought.
    std::vector<int> sought;
    std::function<Outcome(int which, Values)> call;
};

// The argument types are deduced from the routine. Three of its pointers, for which, status and
// bound, are not in the list of values, hence the - 3; the index sequence passes the addresses of
// the others in order.
template <class... Pointers>
Cdf describe(const char* name, void (*routine)(Pointers...), std::vector<int> sought) {
    const auto call = [=]<std::size_t... I>(int which, Values values, std::index_sequence<I...>) {
        Outcome outcome{std::move(values)};
        // The bounds check in at() throws if a case lists too few values, instead of handing the
        // routine a bad address.
        routine(&which, &outcome.values.at(I)..., &outcome.status, &outcome.bound);
        return outcome;
    };
    return {name, std::move(sought), [=](int which, Values values) {
                return call(which, std::move(values),
                            std::make_index_sequence<sizeof...(Pointers) - 3>());
            }};
}

// Position 2 is the first argument after p and q, so which = k seeks the value at sought[k - 2].
// These objects are named because cases refer to them by reference and expectSensibleTails()
// compares their addresses.
const Cdf kNormal = describe("cdfnor", cdfnor, {2, 3, 4});
const Cdf kNoncentralChi = describe("cdfchn", cdfchn, {2, 3, 4});
const Cdf kChi = describe("cdfchi", cdfchi, {2, 3});
const Cdf kGamma = describe("cdfgam", cdfgam, {2, 3, 4});
const Cdf kPoisson = describe("cdfpoi", cdfpoi, {2, 3});
// Position 3 is left out because it holds y = 1 - x, which is tied to the x at position 2.
const Cdf kBeta = describe("cdfbet", cdfbet, {2, 4, 5});
const Cdf kBinomial = describe("cdfbin", cdfbin, {2, 3, 4});
const Cdf kNegativeBinomial = describe("cdfnbn", cdfnbn, {2, 3, 4});
const Cdf kF = describe("cdff", cdff, {2, 3, 4});
const Cdf kNoncentralF = describe("cdffnc", cdffnc, {2, 3, 4, 5});
const Cdf kT = describe("cdft", cdft, {2, 3});

struct Call {
    const Cdf& cdf;
    int which;
    Values values;
    int status;
    double bound;
};

Outcome expectVerdict(const Call& c) {
    // The call works on a copy of the values, so the caller can compare the result with the
    // question.
    const Outcome outcome = c.cdf.call(c.which, c.values);
    SCOPED_TRACE(c.cdf.name + testing::PrintToString(c.values));
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.bound, c.bound);
    return outcome;
}

TEST(Cdf, RefusesTheFirstBadArgumentAndWritesNothingElse) {
    // A negative status names the offending argument by its place in the routine's list, counting
    // which as 1, and the bound is the limit it broke. Status 3 or 4 means that a pair such as p
    // and q does not add up to 1. Values being sought are not checked: kBeta with which = 2
    // ignores the two 7s and refuses b = 0, its seventh argument, with -7.
    const Call cases[] = {
        {kNoncentralChi, 0, {0.5, 0.5, 1, 1, 1}, -1, 1},
        {kNoncentralChi, 5, {0.5, 0.5, 1, 1, 1}, -1, 4},
        {kNoncentralChi, 2, {1, 0, 1, 1, 1}, -2, 0.9999999999999999},
        {kNoncentralChi, 3, {-0.1, 0, -1, 1, 1}, -2, 0},
        {kNoncentralChi, 1, {2, 2, -1, 0, 1}, -4, 0},
        {kNoncentralChi, 1, {2, 2, kNaN, 1, 1}, -4, 0},
        {kNoncentralChi, 1, {2, 2, 1, 0, -1}, -5, 0},
        {kNoncentralChi, 2, {0.5, 9, -1, 1, -1}, -6, 0},
        {kNormal, 2, {0, 1, 0, 0, 1}, -2, 0},
        {kNormal, 2, {0.5, 1.5, 0, 0, 1}, -3, 1},
        {kNormal, 2, {0.3, 0.3, 0, 0, 0}, 3, 1},
        {kNormal, 1, {2, 2, 0, 0, 0}, -6, 0},
        {kChi, 4, {0.5, 0.5, 1, 1}, -1, 3},
        {kChi, 2, {1, 0, 1, 1}, -3, 0},
        {kGamma, 3, {0.5, 0.5, 1, -1, 0}, -6, 0},
        {kPoisson, 2, {0.5, 0.5, -1, -1}, -5, 0},
        {kBeta, 1, {0, 0, 1.5, -0.5, 1, 1}, -4, 1},
        {kBeta, 1, {0, 0, 0.5, -0.5, 1, 1}, -5, 0},
        {kBeta, 3, {0.5, 0.5, 0.5, 0.6, 1, 1}, 4, 1},
        {kBeta, 2, {0.5, 0.5, 7, 7, 1, 0}, -7, 0},
        {kBinomial, 1, {0, 0, 11, 10, 0.5, 0.5}, -4, 10},
        {kBinomial, 1, {0, 0, 1, 0, 0.5, 0.5}, -5, 0},
        {kNegativeBinomial, 1, {0, 0, 1, 1, 0.5, 0.4}, 4, 1},
        {kF, 1, {0, 0, 1, 1, 0}, -6, 0},
        {kNoncentralF, 6, {0.5, 0.5, 1, 1, 1, 1}, -1, 5},
        {kNoncentralF, 5, {1, 0, 1, 1, 1, 1}, -2, 0.9999999999999999},
        {kT, 2, {0, 1, 1, 1}, -2, 0},
    };
    for (const Call& c : cases) {
        // One case passes NaN, which never equals itself under an ordinary comparison.
        EXPECT_THAT(expectVerdict(c).values, Pointwise(NanSensitiveDoubleEq(), c.values));
    }
}

TEST(Cdf, ReportsAnAnswerThatCannotBeReached) {
    // Status 1 means that the answer lies below the search range and 2 above it, with the bound
    // giving that end; 10 means that the computation failed, and the bound is left unset. For the
    // normal deviation, p = 0.9 at x = -1 with mean 0 would need a negative value, so the bound is
    // 0, while p = 0.5 at x = 1 would need an infinite one.
    const Call cases[] = {
        {kNoncentralChi, 3, {0.9, 0.1, 1, 0, 20}, 1, 1e-300},
        {kNoncentralChi, 4, {0.9, 0.1, 1, 3, 0}, 1, 1e-300},
        {kNoncentralChi, 4, {0.5, 0.5, 10100, 3, 0}, 2, 1e4},
        {kNoncentralChi, 1, {0, 0, 1e30, 1e30, 0}, 10, kUnset},
        {kNormal, 4, {0.9, 0.1, -1, 0, 0}, 1, 0},
        {kNormal, 4, {0.5, 0.5, 1, 0, 0}, 2, 1e300},
        {kChi, 3, {0.5, 0.5, 1e300, 0}, 10, kUnset},
        {kGamma, 2, {0.5, 0.5, 0, 1e30, 1}, 10, kUnset},
        {kPoisson, 2, {0.01, 0.99, 0, 1}, 1, 0},
        {kBinomial, 2, {1e-9, 1 - 1e-9, 0, 10, 0.5, 0.5}, 1, 0},
        {kBinomial, 4, {0.5, 0.5, 10, 10, 0, 0}, 2, 1},
        {kF, 3, {0.5, 0.5, 3, 0, 10}, 2, 1e300},
        {kT, 2, {1e-9, 1 - 1e-9, 0, 0.01}, 1, -1e300},
        {kT, 3, {0.99, 0.01, 1, 0}, 2, 1e300},
    };
    for (const Call& c : cases) expectVerdict(c);
}

TEST(Cdf, EveryInversionReturnsTheArgumentThatGaveTheProbability) {
    const struct {
        const Cdf& cdf;
        Values arguments;
    } cases[] = {
        {kNormal, {1.3, -2, 4}},
        {kNormal, {75, 3, 2}},
        {kNoncentralChi, {3.84, 1, 7.85}},
        {kNoncentralChi, {1e-3, 60, 2}},
        {kNoncentralChi, {5200, 30, 5000}},
        {kChi, {1300, 2}},
        {kChi, {1e-30, 0.1}},
        {kGamma, {7, 2.5, 3}},
        {kGamma, {1e-200, 0.01, 4}},
        {kPoisson, {3, 200}},
        {kBeta, {0.25, 0.75, 2, 7}},
        {kBeta, {1, 1e-20, 300, 3}},
        {kBinomial, {1, 3, 0.25, 0.75}},
        {kBinomial, {5200, 1e4, 0.5, 0.5}},
        {kNegativeBinomial, {40, 3, 0.875, 0.125}},
        {kF, {3, 5, 10}},  // a dfn below 1 has the same tails
        {kF, {0.01, 12, 3}},
        {kNoncentralF, {2, 4, 30, 9}},
        {kT, {-2.2, 11}},
        {kT, {1e200, 1}},
    };
    for (const auto& [cdf, arguments] : cases) {
        Values known = {kUnset, kUnset};
        known.insert(known.end(), arguments.begin(), arguments.end());
        // The tails are computed first, so every later question has a known answer.
        known = expectVerdict({cdf, 1, known, 0, kUnset}).values;
        int which = 1;
        for (const int position : cdf.sought) {
            Values question = known;
            // Wiping the quantity sought ensures that the routine finds it and does not simply
            // return the input.
            question[position] = kUnset;
            // The increment keeps which in step with the position, starting at 2.
            const Values answer = expectVerdict({cdf, ++which, question, 0, kUnset}).values;
            // All values are compared, so a routine that disturbs p, q or another argument fails
            // as well.
            for (std::size_t i = 0; i < known.size(); ++i) {
                // The tolerance of the search.
                EXPECT_NEAR(answer[i], known[i], 1e-8 * std::abs(known[i]))
                    << cdf.name << " which " << which << testing::PrintToString(known);
            }
        }
    }
}

/// Expects tails that add up to 1 at every combination of extreme and ordinary arguments.
void expectSensibleTails(const Cdf& cdf, const Values& values, std::size_t count) {
    // The recursion adds one argument at a time until p, q and count arguments are present, then
    // makes the call. Six choices for each of three arguments give 216 calls.
    if (values.size() == count + 2) {
        const Outcome outcome = cdf.call(1, values);
        const bool restsOnGamma = &cdf == &kNoncentralChi || &cdf == &kGamma || &cdf == &kPoisson;
        // At an argument of 1e300 these three may report that they cannot compute the answer; the
        // other distributions, and smaller arguments, get no such allowance.
        if (restsOnGamma && outcome.status == 10 && std::ranges::max(values) == 1e300) return;
        const double p = outcome.values[0];
        const double q = outcome.values[1];
        EXPECT_TRUE(outcome.status == 0 && p >= 0 && q >= 0 && std::abs(p + q - 1) <= DBL_EPSILON)
            << cdf.name << testing::PrintToString(outcome.values);
        return;
    }
    for (const double next : {1e-300, 1e-9, 1.0, 40.0, 3e9, 1e300}) {
        Values longer = values;
        longer.push_back(next);
        expectSensibleTails(cdf, longer, count);
    }
}

TEST(Cdf, AnswersAtTheEndsOfTheSearchRanges) {
    for (const Cdf* cdf : {&kNormal, &kNoncentralChi, &kGamma, &kPoisson, &kF, &kT}) {
        // The number of sought positions equals the number of arguments for these six, since each
        // of their arguments can be sought. That would not hold for the beta or binomial, which
        // carry a tied pair.
        expectSensibleTails(*cdf, {0, 0}, cdf->sought.size());
    }
}

TEST(Cdf, GivesExactTailsAtTheEdgesAndTheCentre) {
    const struct {
        const Cdf& cdf;
        Values values;
    } cases[] = {
        {kNormal, {0.5, 0.5, 3, 3, 2}},
        {kNormal, {0, 1, -37.6, 0, 1}},  // the tail would be subnormal
        {kNoncentralChi, {0, 1, 0, 2, 5}},
        {kNoncentralChi, {1, 0, dist::kInfinity, 2, 0}},
        {kPoisson, {1, 0, 2, 0}},
        {kBeta, {0, 1, 0, 1, 2, 3}},
        {kBeta, {1, 0, 1, 0, 2, 3}},
        {kBinomial, {1, 0, 4, 4, 1, 0}},
        {kNoncentralF, {0, 1, 0, 2, 3, 4}},
        {kT, {0.5, 0.5, 0, 3}},
    };
    for (const auto& [cdf, values] : cases) {
        Values question = values;
        // Clearing both tails proves that they were computed; the whole list is then compared
        // exactly, arguments included.
        question[0] = question[1] = kUnset;
        EXPECT_EQ(cdf.call(1, question).values, values) << cdf.name;
    }
}

TEST(Cdf, FindsDegreesOfFreedomNextToATurningPoint) {
    const double p = kNoncentralF.call(1, {0, 0, 0.01218, 4.662, 0.267, 38.98}).values[0];
    const Outcome outcome =
        expectVerdict({kNoncentralF, 3, {p, 0, 0.01218, 0, 0.267, 38.98}, 0, kUnset});
    // The probability is compared, not the degrees of freedom, because near a turning point two
    // different values can give the same p.
    EXPECT_NEAR(kNoncentralF.call(1, outcome.values).values[0] / p, 1, 1e-8);
}

TEST(Cdf, TheScaleOfAGammaDistributionIsNotARate) {
    // With shape 1 the upper tail is e^(-x/scale) = e^(-6/3); a rate of 3 would give e^-18.
    EXPECT_DOUBLE_EQ(kGamma.call(1, {0, 0, 6, 1, 3}).values[1], std::exp(-2));
}

TEST(Cdf, TheGuessAtStudentsTHasAnErrorOfThirdOrder) {
    double p = 0.025;
    double q = 0.975;
    double df = 100;
    // At 100 degrees of freedom the allowed gap between the guess and the searched answer is 3e-6.
    EXPECT_NEAR(dt1(&p, &q, &df), kT.call(2, {p, q, 0, df}).values[2], 3 / (df * df * df));
}

TEST(IncompleteGamma, IsInvertedFromAnyGuessOrSaysWhyNot) {
    const struct {
        double a, p, q, guess, x;
        int failure;
    } cases[] = {
        // With a = 1 the upper tail is e^-x.
        {1, 1, std::exp(-600), 0, 600, 0},
        {1, 1e-250, 1, 1e9, 1e-250, 0},
        {1, 0, 1, 0, 0, 0},
        {0.01, 1e-9, 1 - 1e-9, 0, 0, 0},
        {0, 0.5, 0.5, 0, kUnset, -1},
        {1, 1, 0, 0, kUnset, -3},
        {1, 0.5, 0.4, 0, kUnset, 3},
        {1e30, 0.5, 0.5, 0, kUnset, 10},
    };
    // Each case is copied because the routine takes pointers to non-constant values.
    for (auto c : cases) {
        double x = kUnset;
        int failure = 99;
        gaminv(&c.a, &c.p, &c.q, &c.guess, &x, &failure);
        EXPECT_EQ(failure, c.failure);
        // On failure x must still hold kUnset. In the case with a = 0.01 the true answer is near
        // 1e-900, too small for a double, so 0 counts as success.
        EXPECT_NEAR(x, c.x, 1e-12 * std::abs(c.x));  // four roundings of ln x
    }
}

TEST(IncompleteBeta, HandlesZeroShapesAndRefusesBadArguments) {
    const struct {
        double a, b, x, y, w;
        int failure;
    } cases[] = {
        {0, 2, 0.5, 0.5, 1, 0},       {2, 0, 0.5, 0.5, 0, 0},        {-1, 2, 0.5, 0.5, kUnset, -1},
        {0, 0, 0.5, 0.5, kUnset, -2}, {1, 2, 1.5, -0.5, kUnset, -3}, {1, 2, 0.5, 0.4, kUnset, 4},
    };
    for (auto c : cases) {
        double w = kUnset;
        double w1 = kUnset;
        int failure = 99;
        bratio(&c.a, &c.b, &c.x, &c.y, &w, &w1, &failure);
        EXPECT_EQ(failure, c.failure);
        // A zero first shape puts all the mass at 0, so w is 1, and a zero second shape puts it at
        // 1, so w is 0. On failure w is left untouched.
        EXPECT_EQ(w, c.w);
    }
}

TEST(SpecialFunctions, StopTheProgramOutsideTheirDomain) {
    double zero = 0;
    double four = 4;
    const auto failure = testing::ExitedWithCode(1);
    // The call ends the process, so the test runs it in a child and matches what it prints to the
    // error stream. The next case shows that dbetrm reaches the same check in dstrem.
    EXPECT_EXIT((void)dstrem(&zero), failure, "^Zero or negative argument in DSTREM\n$");
    EXPECT_EXIT((void)dbetrm(&four, &zero), failure, "in DSTREM");
    EXPECT_EXIT((void)dlanor(&four), failure, "^ Argument too small in DLANOR\n$");
}

TEST(IncompleteGamma, HandlesZerosAndSignalsFailureByTwo) {
    const auto ratios = [](double a, double x) {
        Values tails = {kUnset, kUnset};
        int level = 0;
        gratio(&a, &x, &tails[0], &tails[1], &level);
        return tails;
    };
    EXPECT_THAT(ratios(1, 0), ElementsAre(0, 1));
    EXPECT_THAT(ratios(0, 1), ElementsAre(1, 0));
    // a x underflows, yet neither is 0: Q = a (-ln x - Euler's constant).
    EXPECT_NEAR(ratios(1e-200, 1e-200)[1] / 1e-200, 200 * std::log(10) - 0.5772156649015, 1e-10);
    for (const auto& [a, x] : {std::pair{-1.0, 1.0}, {1, -1}, {0, 0}, {1e29, 1e29}}) {
        // No probability can be 2, so the first tail doubles as the error signal, and the second
        // stays unset. A caller has to test for it before using either.
        EXPECT_THAT(ratios(a, x), ElementsAre(2, kUnset));
    }
}

TEST(SpecialFunctions, GammaIsZeroWhereItCannotBeComputed) {
    // The gamma function is never 0, so 0 can signal failure. The cases are poles at 0 and -3,
    // results too large for a double at 172, 1e-310 and 1e300, and one too small at -200.5.
    for (double a : {0.0, -3.0, 172.0, -200.5, 1e-310, 1e300}) EXPECT_EQ(Xgamm(&a), 0) << a;
}

TEST(DistributionSupport, KnowsTheMachineConstants) {
    std::vector<int> integers;
    for (int i = 1; i <= 10; ++i) integers.push_back(ipmpar(&i));
    // In order, these are base, digits and largest value of an int, the floating-point base, then
    // digits and exponent limits of float and of double.
    EXPECT_THAT(integers, ElementsAre(2, 31, 2147483647, 2, 24, -125, 128, 53, -1021, 1024));
    int selector[] = {0, 1, 2, 3};
    EXPECT_THAT((Values{spmpar(selector + 1), spmpar(selector + 2), spmpar(selector + 3)}),
                ElementsAre(DBL_EPSILON, DBL_MIN, DBL_MAX));
    // The limits sit one part in 100000 inside ln DBL_MAX = 709.7827 and, in the next line, ln
    // DBL_MIN = -708.3964, which leaves a margin for rounding.
    EXPECT_NEAR(exparg(selector), 709.775615, 1e-6);
    EXPECT_NEAR(exparg(selector + 1), -708.389335, 1e-6);
}

TEST(DistributionSupport, SmallRoutinesKeepTheirConventions) {
    double coefficients[] = {1, 2, 3};
    int n = 3;
    double x = 10;
    // Coefficients run from the constant term upwards: 1 + 2 * 10 + 3 * 100.
    EXPECT_EQ(devlpl(coefficients, &n, &x), 321);
    EXPECT_EQ(fifdint(-2.7), -2);
    // Unlike fifdint above, which truncates -2.7 to -2, this one returns 0 for that negative input
    // and stops at INT_MAX for large ones.
    EXPECT_THAT((std::vector{fifidint(-2.7), fifidint(2.7), fifidint(1e300)}),
                ElementsAre(0, 2, INT_MAX));
    // A negative zero counts as positive here, where std::copysign would give -2.
    EXPECT_THAT((Values{fifdsign(-2, -0.0), fifdsign(2, -1)}), ElementsAre(2, -2));
    EXPECT_THAT((Values{fifdmin1(1, 2), fifdmax1(1, 2)}), ElementsAre(1, 2));
    // The remainder takes the sign of the dividend, as the % operator does: -7 = -2 * 3 - 1.
    EXPECT_EQ(fifmod(-7, 3), -1);
    double p = 0.975;
    EXPECT_NEAR(stvaln(&p), 1.959963985, 1e-7);
    // Without a message the program still exits with code 1, printing nothing.
    EXPECT_EXIT(ftnstop(nullptr), testing::ExitedWithCode(1), "^$");
}

}  // namespace
