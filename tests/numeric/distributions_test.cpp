#include "numeric/distributions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

constexpr double kUnset = -77;

/// What a `cdf` routine left: p, q and the distribution's arguments, then status and bound.
struct Outcome {
    Values values;
    int status = 99;
    double bound = kUnset;
};

struct Cdf {
    std::string name;
    /// For which = 2, 3, ...: the position among the values of the quantity sought.
    std::vector<int> sought;
    std::function<Outcome(int which, Values)> call;
};

template <class... Pointers>
Cdf describe(const char* name, void (*routine)(Pointers...), std::vector<int> sought) {
    const auto call = [=]<std::size_t... I>(int which, Values values, std::index_sequence<I...>) {
        Outcome outcome{std::move(values)};
        routine(&which, &outcome.values.at(I)..., &outcome.status, &outcome.bound);
        return outcome;
    };
    return {name, std::move(sought), [=](int which, Values values) {
                return call(which, std::move(values),
                            std::make_index_sequence<sizeof...(Pointers) - 3>());
            }};
}

const Cdf kNormal = describe("cdfnor", cdfnor, {2, 3, 4});
const Cdf kNoncentralChi = describe("cdfchn", cdfchn, {2, 3, 4});

struct Call {
    const Cdf& cdf;
    int which;
    Values values;
    int status;
    double bound;
};

Outcome expectVerdict(const Call& c) {
    const Outcome outcome = c.cdf.call(c.which, c.values);
    SCOPED_TRACE(c.cdf.name + testing::PrintToString(c.values));
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.bound, c.bound);
    return outcome;
}

TEST(Cdf, RefusesTheFirstBadArgumentAndWritesNothingElse) {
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
    };
    for (const Call& c : cases) {
        EXPECT_THAT(expectVerdict(c).values, Pointwise(NanSensitiveDoubleEq(), c.values));
    }
}

TEST(Cdf, ReportsAnAnswerThatCannotBeReached) {
    const Call cases[] = {
        {kNoncentralChi, 3, {0.9, 0.1, 1, 0, 20}, 1, 1e-300},
        {kNoncentralChi, 4, {0.9, 0.1, 1, 3, 0}, 1, 1e-300},
        {kNoncentralChi, 4, {0.5, 0.5, 10100, 3, 0}, 2, 1e4},
        {kNoncentralChi, 1, {0, 0, 1e30, 1e30, 0}, 10, kUnset},
        {kNormal, 4, {0.9, 0.1, -1, 0, 0}, 1, 0},
        {kNormal, 4, {0.5, 0.5, 1, 0, 0}, 2, 1e300},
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
    };
    for (const auto& [cdf, arguments] : cases) {
        Values known = {kUnset, kUnset};
        known.insert(known.end(), arguments.begin(), arguments.end());
        known = expectVerdict({cdf, 1, known, 0, kUnset}).values;
        int which = 1;
        for (const int position : cdf.sought) {
            Values question = known;
            question[position] = kUnset;
            const Values answer = expectVerdict({cdf, ++which, question, 0, kUnset}).values;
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
    if (values.size() == count + 2) {
        const Outcome outcome = cdf.call(1, values);
        if (outcome.status == 10 && values[2] > 1e28) return;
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
    for (const Cdf* cdf : {&kNormal, &kNoncentralChi}) {
        expectSensibleTails(*cdf, {0, 0}, cdf->sought.size());
    }
}

TEST(Cdf, GivesExactTailsAtTheEdgesAndTheCentre) {
    const struct {
        const Cdf& cdf;
        Values values;
    } cases[] = {
        {kNormal, {0.5, 0.5, 3, 3, 2}},
        {kNormal, {0, 1, -37.6, 0, 1}},  // The tail would be subnormal.
        {kNoncentralChi, {0, 1, 0, 2, 5}},
        {kNoncentralChi, {1, 0, dist::kInfinity, 2, 0}},
    };
    for (const auto& [cdf, values] : cases) {
        Values question = values;
        question[0] = question[1] = kUnset;
        EXPECT_EQ(cdf.call(1, question).values, values) << cdf.name;
    }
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
        EXPECT_THAT(ratios(a, x), ElementsAre(2, kUnset));
    }
}

TEST(SpecialFunctions, GammaIsZeroWhereItCannotBeComputed) {
    for (double a : {0.0, -3.0, 172.0, -200.5, 1e-310, 1e300}) EXPECT_EQ(Xgamm(&a), 0) << a;
}

TEST(DistributionSupport, KnowsTheMachineConstants) {
    std::vector<int> integers;
    for (int i = 1; i <= 10; ++i) integers.push_back(ipmpar(&i));
    EXPECT_THAT(integers, ElementsAre(2, 31, 2147483647, 2, 24, -125, 128, 53, -1021, 1024));
    int selector[] = {0, 1, 2, 3};
    EXPECT_THAT((Values{spmpar(selector + 1), spmpar(selector + 2), spmpar(selector + 3)}),
                ElementsAre(DBL_EPSILON, DBL_MIN, DBL_MAX));
    EXPECT_NEAR(exparg(selector), 709.775615, 1e-6);
    EXPECT_NEAR(exparg(selector + 1), -708.389335, 1e-6);
}

TEST(DistributionSupport, SmallRoutinesKeepTheirConventions) {
    double coefficients[] = {1, 2, 3};
    int n = 3;
    double x = 10;
    EXPECT_EQ(devlpl(coefficients, &n, &x), 321);
    EXPECT_EQ(fifdint(-2.7), -2);
    EXPECT_THAT((std::vector{fifidint(-2.7), fifidint(2.7), fifidint(1e300)}),
                ElementsAre(0, 2, INT_MAX));
    EXPECT_THAT((Values{fifdsign(-2, -0.0), fifdsign(2, -1)}), ElementsAre(2, -2));
    EXPECT_THAT((Values{fifdmin1(1, 2), fifdmax1(1, 2)}), ElementsAre(1, 2));
    EXPECT_EQ(fifmod(-7, 3), -1);
    double p = 0.975;
    EXPECT_NEAR(stvaln(&p), 1.959963985, 1e-7);
    EXPECT_EXIT(ftnstop(nullptr), testing::ExitedWithCode(1), "^$");
}

}  // namespace
