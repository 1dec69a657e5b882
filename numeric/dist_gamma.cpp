/*
 * Computes the tails of the gamma, chi-square and Poisson distributions and inverts the gamma
 * ones. gammaRatios picks a method by shape and x; outside its special cases it works out the tail
 * on the side of x away from the mean and derives the other from it. The chi-square, non-central
 * and Poisson functions rescale, mix or swap these tails. The cdf routines hand solve callbacks
 * that capture the caller's pointers, not the values, so each evaluation sees what solve has just
 * stored there.
 */
#include "numeric/dist_gamma.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "numeric/dist_search.h"
#include "numeric/dist_solve.h"
#include "numeric/dist_special.h"

namespace dist {
namespace {

// The three functions below give a tail as a multiple of the kernel x^a e^-x / Gamma(a).

/// The lower tail for x < a: the sum of x^n / (a (a + 1) ... (a + n)).
double lowerSeries(double a, double x) {
    double term = 1 / a;
    double sum = term;
    // Since x < a, each factor x / (a + n) is below 1 and the terms shrink. With a = 2 and x = 1
    // they run 0.5, 0.1667, 0.0417 towards a sum of 0.718, which the kernel e^-1 turns into the
    // tail 0.264.
    for (int n = 1; n <= kMaxTerms && term > 0.1 * kEpsilon * sum; ++n) {
        term *= x / (a + n);
        sum += term;
    }
    return sum;
}

/// The upper tail for x >= a, by Legendre's continued fraction.
double upperFraction(double a, double x) {
    const double first = x - a + 1;
    // For a whole a the numerator reaches 0 and the fraction ends: a = 2, x = 3 gives 1 / (2 +
    // 1/4) = 4/9, and times the kernel 9 e^-3 that is 4 e^-3.
    return 1 / continuedFraction(first, [=](int n) {
               return FractionTerm{n * (a - n), first + 2 * n};
           });
}

/// The tail away from the mean, as the integral of the density of ln x.
double outerIntegral(double a, double x) {
    const double direction = x < a ? -1 : 1;
    const double slope = std::abs(x - a);
    return integrateDecay(slope, x,
                          [=](double t) { return slope * t + x * expm1MinusX(direction * t); });
}

double outerTail(double a, double x) {
    const double kernel = std::exp(logGammaKernel(a, x));
    if (kernel == 0) return 0;
    // Near the mean of a large shape the series ratios x / (a + n) stay close to 1, so the sum
    // would need very many terms.
    if (a >= kLargeShape) return kernel * outerIntegral(a, x);
    return kernel * (x < a ? lowerSeries(a, x) : upperFraction(a, x));
}

Tails gammaRatios(double a, double x) {
    // The negated test turns away NaN as well.
    if (!(a >= 0 && x >= 0) || (a == 0 && x == 0)) return {};
    if (x == 0) return {0, 1};
    if (a == 0 || x == kInfinity) return {1, 0};
    if (a * kEpsilon * kEpsilon > 3.28e-3 && std::abs(1 - x / a) <= 2 * kEpsilon) return {};
    // Shapes below 1 leave here when x < a + 1, so lowerSeries only meets a >= 1.
    if (a < 1 && x < a + 1) {
        return smallShapeTails(a, a * std::log(x) - logGamma1p(a), [x](int n) { return -x / n; });
    }
    const double tail = outerTail(a, x);
    // This must be the same comparison as in outerTail, which does not say which tail it returned.
    return x < a ? Tails::fromLower(tail) : Tails::fromUpper(tail);
}

Tails gammaTails(double x, double shape) {
    return x <= 0 ? Tails{0, 1} : gammaRatios(shape, x);
}

Tails chiSquareTails(double x, double df) {
    return gammaTails(x / 2, df / 2);
}

Tails noncentralChiSquareTails(double x, double df, double ncp) {
    if (x <= 0 || ncp <= 1e-10) return chiSquareTails(x, df);
    return poissonMixture(ncp / 2, [=](double i) { return chiSquareTails(x, df + 2 * i); });
}

Tails poissonTails(double s, double mean) {
    // At most s events has the probability Q(s + 1, mean), an upper gamma tail, hence the
    // exchange. For s = 0 it is e^-mean.
    return gammaTails(mean, s + 1).exchanged();
}

/// Searches in ln x, for with a small shape the quantiles span hundreds of decades.
std::optional<double> gammaQuantile(double shape, Tails target, double guess) {
    // Both e^-744 and e^709 are still nonzero finite doubles. With no relative step the walk
    // starts with 0.5 in ln x, a factor of about 1.65 in x.
    constexpr SearchPlan kPlan = {
        .low = -744, .high = 709, .relativeStep = 0, .tolerance = {4 * kEpsilon, 4 * kEpsilon}};
    if (target.lower == 0) return 0;
    // Where the ratios fail at the mean, the whole distribution lies within rounding of it.
    if (gammaRatios(shape, shape).failed() || std::isinf(shape)) return std::nullopt;
    // A start outside the plan stops the program, and a guess of 1e308 has the logarithm 709.2.
    const double start = std::clamp(std::log(guess), kPlan.low, kPlan.high);
    const Progress end = run(MonotoneSearch(kPlan, start), [=](double logX) {
        return gap(gammaRatios(shape, std::exp(logX)), target);
    });
    // With shape 0.001 and p = 0.1 the quantile is near 1e-1000, so the search fails at its low
    // end and the answer is 0.
    return end.status == Progress::kFound ? std::exp(end.x) : 0;
}

int checkQuantileArguments(double a, double p, double q) {
    if (!kPositive.contains(a)) return -1;
    if (!kProbability.contains(p)) return -2;
    if (!kPositiveProbability.contains(q)) return -3;
    return addUpToOne(p, q) ? kComputed : kTailsNotComplementary;
}

}  // namespace
}  // namespace dist

using namespace dist;

void cdfchi(int* which, double* p, double* q, double* x, double* df, int* status, double* bound) {
    solve({*which, p, q, status, bound}, {kHalfLineSupport,
                                          {{x, kNonNegative}, {df, kPositive}},
                                          [=] { return chiSquareTails(*x, *df); }});
}

void cdfgam(int* which, double* p, double* q, double* x, double* shape, double* scale, int* status,
            double* bound) {
    const auto xFor = [=](Tails target) {
        const auto unscaled = gammaQuantile(*shape, target, *shape);
        return unscaled ? *unscaled * *scale : unscaled;
    };
    // With x > 0, a quantile that underflowed to 0 makes the scale infinite, which solve reports
    // as above the range.
    const auto scaleFor = [=](Tails target) {
        const auto unscaled = gammaQuantile(*shape, target, *shape);
        return unscaled ? *x / *unscaled : unscaled;
    };
    solve({*which, p, q, status, bound},
          {kHalfLineSupport,
           {{.value = x, .domain = kNonNegative, .formula = xFor},
            {shape, kPositive},
            {.value = scale, .domain = kPositive, .formula = scaleFor}},
           [=] { return gammaTails(*x / *scale, *shape); }});
}

void cdfpoi(int* which, double* p, double* q, double* s, double* xlam, int* status, double* bound) {
    solve({*which, p, q, status, bound}, {kHalfLineSupport,
                                          {{s, kNonNegative}, {xlam, kNonNegative}},
                                          [=] { return poissonTails(*s, *xlam); }});
}

void cdfchn(int* which, double* p, double* q, double* x, double* df, double* ncp, int* status,
            double* bound) {
    solve({*which, p, q, status, bound}, {kLowerTailOnly,
                                          {{x, kNonNegative}, {df, kPositive}, noncentrality(ncp)},
                                          [=] { return noncentralChiSquareTails(*x, *df, *ncp); }});
}

void cumchn(double* x, double* df, double* ncp, double* cum, double* ccum) {
    noncentralChiSquareTails(*x, *df, *ncp).storeOrFlag(cum, ccum);
}

void cumchi(double* x, double* df, double* cum, double* ccum) {
    chiSquareTails(*x, *df).storeOrFlag(cum, ccum);
}

void cumgam(double* x, double* a, double* cum, double* ccum) {
    gammaTails(*x, *a).storeOrFlag(cum, ccum);
}

void cumpoi(double* s, double* xlam, double* cum, double* ccum) {
    poissonTails(*s, *xlam).storeOrFlag(cum, ccum);
}

void gratio(double* a, double* x, double* p, double* q, int* /*level*/) {
    // This bypasses the x <= 0 shortcut of gammaTails, so a negative x is flagged as a failure.
    gammaRatios(*a, *x).storeOrFlag(p, q);
}

void grat1(double* a, double* x, double* /*r*/, double* p, double* q, double* /*eps*/) {
    cumgam(x, a, p, q);
}

void gaminv(double* a, double* p, double* q, double* x0, double* x, int* ierr) {
    *ierr = checkQuantileArguments(*a, *p, *q);
    if (*ierr != kComputed) return;
    // Without a positive guess the search starts at the mean, which is a for unit scale.
    if (const auto quantile = gammaQuantile(*a, {*p, *q}, *x0 > 0 ? *x0 : *a)) {
        *x = *quantile;
    } else {
        *ierr = kTailsFailed;
    }
}
