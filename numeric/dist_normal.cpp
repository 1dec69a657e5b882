/*
 * Computes normal tails from erfc and inverts them by Newton's method from a rational first guess.
 * Both directions work on the smaller tail and reach the other side by symmetry, which keeps the
 * relative accuracy of a tail near 0. cdfnor needs no search, since x, mean and sd each follow
 * directly from the standard quantile.
 */
#include "numeric/dist_normal.h"

#include <array>
#include <cmath>
#include <numbers>

#include "numeric/dist_solve.h"

namespace dist {
namespace {

using std::numbers::inv_sqrtpi;
using std::numbers::sqrt2;

double lowerTail(double z) {
    return 0.5 * std::erfc(-z / sqrt2);
}

Tails normalTails(double z) {
    double smaller = lowerTail(-std::abs(z));
    if (smaller < std::numeric_limits<double>::min()) smaller = 0;
    return z < 0 ? Tails::fromLower(smaller) : Tails::fromUpper(smaller);
}

double roughQuantile(double p) {
    constexpr std::array kNumerator = {-0.322232431088, -1.0, -0.342242088547, -0.0204231210245,
                                       -4.53642210148e-05};
    constexpr std::array kDenominator = {0.099348462606, 0.588581570495, 0.531103462366,
                                         0.10353775285, 0.0038560700634};
    // Works from the smaller tail and restores the sign at the end: p = 0.025 and p = 0.975 both
    // give y = 2.716, and the results are about -1.96 and 1.96.
    const double y = std::sqrt(-2 * std::log(p <= 0.5 ? p : 1 - p));
    const double size = y + polynomial(kNumerator, y) / polynomial(kDenominator, y);
    return p <= 0.5 ? -size : size;
}

/// Newton's method, for p <= 0.5.
double lowerQuantile(double p) {
    constexpr int kMaxSteps = 100;
    // The root here is 0, where the relative test on step / z could not settle.
    if (p == 0.5) return 0;
    const double start = roughQuantile(p);
    double z = start;
    for (int i = 0; i < kMaxSteps; ++i) {
        // Near the median the tail itself is too coarse for the relative test below.
        const double excess = p > 0.25 ? 0.5 * std::erf(z / sqrt2) - (p - 0.5) : lowerTail(z) - p;
        // The divisor is the normal density at z, the derivative of the excess.
        const double step = excess / (inv_sqrtpi / sqrt2 * std::exp(-0.5 * z * z));
        z -= step;
        if (std::abs(step / z) < 1e-13) return z;
    }
    return start;
}

/// e^(x^2) erfc(x).
double scaledErfc(double x) {
    if (x < 3) return std::exp(x * x) * std::erfc(x);
    if (x == kInfinity) return 0;
    // The fraction yields the product directly. At x = 30, e^900 would overflow while erfc(30)
    // underflows to 0.
    return inv_sqrtpi / continuedFraction(x, [x](int i) { return FractionTerm{0.5 * i, x}; });
}

}  // namespace

double normalQuantile(Tails tails) {
    return tails.lower <= tails.upper ? lowerQuantile(tails.lower) : -lowerQuantile(tails.upper);
}

}  // namespace dist

using namespace dist;

void cdfnor(int* which, double* p, double* q, double* x, double* mean, double* sd, int* status,
            double* bound) {
    const auto xFor = [=](Tails target) { return *sd * normalQuantile(target) + *mean; };
    const auto meanFor = [=](Tails target) { return *x - *sd * normalQuantile(target); };
    // If x lies on the wrong side of the mean for the target, this is negative and solve reports
    // it as below the range: x = 8, mean = 10 and p = 0.975 give about -1.02.
    const auto sdFor = [=](Tails target) { return (*x - *mean) / normalQuantile(target); };
    solve({*which, p, q, status, bound}, {kWholeLineSupport,
                                          {{.value = x, .domain = kAnyReal, .formula = xFor},
                                           {.value = mean, .domain = kAnyReal, .formula = meanFor},
                                           {.value = sd, .domain = kPositive, .formula = sdFor}},
                                          [=] { return normalTails((*x - *mean) / *sd); }});
}

void cumnor(double* arg, double* result, double* ccum) {
    normalTails(*arg).store(result, ccum);
}

double dinvnr(double* p, double* q) {
    return normalQuantile({*p, *q});
}

double stvaln(double* p) {
    return roughQuantile(*p);
}

double dlanor(double* x) {
    if (*x < 5) stop(" Argument too small in DLANOR");
    // The exponent stays outside the logarithm, for at x = 40 the tail itself, near e^-804, would
    // underflow.
    return std::log(0.5 * scaledErfc(*x / sqrt2)) - 0.5 * *x * *x;
}

double erf1(double* x) {
    return std::abs(*x) >= 5.8 ? std::copysign(1.0, *x) : std::erf(*x);
}

double erfc1(int* scaled, double* x) {
    if (*scaled != 0) return scaledErfc(*x);
    // This must precede the test on the square, which loses the sign and would give 0 for a large
    // negative x.
    if (*x <= -5.6) return 2;
    return *x * *x > -kLeastExponent ? 0 : std::erfc(*x);
}
