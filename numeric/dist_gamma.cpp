#include "numeric/dist_gamma.h"

#include <cmath>

#include "numeric/dist_search.h"
#include "numeric/dist_solve.h"
#include "numeric/dist_special.h"

using namespace dist;

namespace {

// The three functions below give a tail as a multiple of the kernel x^a e^-x / Gamma(a).

/// The lower tail for x < a: the sum of x^n / (a (a + 1) ... (a + n)).
double lowerSeries(double a, double x) {
    double term = 1 / a;
    double sum = term;
    for (int n = 1; n <= kMaxTerms && term > 0.1 * kEpsilon * sum; ++n) {
        term *= x / (a + n);
        sum += term;
    }
    return sum;
}

/// The upper tail for x >= a, by Legendre's continued fraction.
double upperFraction(double a, double x) {
    const double first = x - a + 1;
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
    if (a >= kLargeShape) return kernel * outerIntegral(a, x);
    return kernel * (x < a ? lowerSeries(a, x) : upperFraction(a, x));
}

Tails gammaRatios(double a, double x) {
    if (!(a >= 0 && x >= 0) || (a == 0 && x == 0)) return {};
    if (x == 0) return {0, 1};
    if (a == 0 || x == kInfinity) return {1, 0};
    if (a * kEpsilon * kEpsilon > 3.28e-3 && std::abs(1 - x / a) <= 2 * kEpsilon) return {};
    if (a < 1 && x < a + 1) {
        return smallShapeTails(a, a * std::log(x) - logGamma1p(a), [x](int n) { return -x / n; });
    }
    const double tail = outerTail(a, x);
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

}  // namespace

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

void gratio(double* a, double* x, double* p, double* q, int* /*level*/) {
    gammaRatios(*a, *x).storeOrFlag(p, q);
}
