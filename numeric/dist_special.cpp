/*
 * Computes logarithms, exponentials and gamma-type functions by working directly on the small
 * differences that plain formulas would lose. Two pieces carry most of the work: xMinusLog1p for
 * arguments near 0, and the compile-time table kStirling, read by the remainder functions and by
 * digamma. Functions in dist take values; the global ones dereference their pointers and forward
 * to them or to the standard library, while alngam uses its own rational approximations. Nothing
 * is stored between calls.
 */
#include "numeric/dist_special.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "numeric/dist_support.h"

namespace dist {
namespace {

/// From here on the first `kStirlingTerms` terms of Stirling's series are exact to rounding.
constexpr double kStirlingFrom = 8;
constexpr int kStirlingTerms = 10;

/// Entry k - 1 is B(2k) / (2k (2k - 1)), the coefficient of z^(1 - 2k) in Stirling's series. The
/// Bernoulli numbers B come from the Taylor coefficients of tan, and those from tan' = 1 + tan^2.
constexpr std::array<double, kStirlingTerms> kStirling = [] {
    // tan x = x + x^3 / 3 + ..., so k = 1 keeps the preset 1 and k = 2 gives 1 * 1 / 3. The table
    // then starts 1 / (4 * 3) = 1/12 and (-2) (1/3) / (16 * 15) = -1/360.
    std::array<double, kStirlingTerms + 1> tangent = {0, 1};  // entry k goes with x^(2k - 1)
    std::array<double, kStirlingTerms> coefficients = {};
    double signedFactorial = 1;  // (-1)^(k - 1) (2k - 2)!
    double powerOfFour = 4;
    for (int k = 1; k <= kStirlingTerms; ++k) {
        for (int i = 1; i < k; ++i) tangent[k] += tangent[i] * tangent[k - i] / (2 * k - 1);
        coefficients[k - 1] = signedFactorial * tangent[k] / (powerOfFour * (powerOfFour - 1));
        signedFactorial *= -2 * k * (2 * k - 1);
        powerOfFour *= 4;
    }
    return coefficients;
}();

/// stirlingRemainder(z e^logFactor) - stirlingRemainder(z), term by term, for a large z.
double stirlingRemainderChange(double z, double logFactor) {
    double change = 0;
    double power = 1 / z;
    for (int k = 0; k < kStirlingTerms; ++k) {
        // expm1 forms the change of each power directly; subtracting two remainders would lose it
        // when logFactor is near 0.
        change += kStirling[k] * power * std::expm1(-(2 * k + 1) * logFactor);
        power /= z * z;
    }
    return change;
}

double logGammaUpToSix(double x) {
    constexpr std::array kNumerator = {
        62.00383800712726,   36.036772530024834, 20.782472531792127,
        6.338067999387272,   2.1599431284605908, 0.39806713102035707,
        0.10931159567104395, 0.0092381945590276, 0.0029737866448101653};
    constexpr std::array kDenominator = {62.00383800712699, 9.822521104713996, -8.906016659497462,
                                         1.0};
    // Gamma(x + 1) = x Gamma(x) brings x into 2..3, where the fit applies. From 4.5 the product is
    // 3.5 * 2.5; from 0.5 it is 1 / (0.5 * 1.5); both end at x = 2.5.
    double product = 1;
    while (x > 3) product *= --x;
    while (x < 2) product /= x++;
    return std::log(product * polynomial(kNumerator, x - 2) / polynomial(kDenominator, x - 2));
}

double logGammaAboveSix(double x) {
    constexpr std::array kSeries = {0.08333333333333302, -0.002777777776881881, 0.00079365006754279,
                                    -0.000594997310889, 0.0008065880899};
    // Raises x above 11, where five series terms are used, and takes the factors off again as a
    // logarithm: x = 7 becomes 12 with product 7 * 8 * 9 * 10 * 11.
    double product = 1;
    while (x <= 11) product *= x++;
    const double offset = kLogRootTwoPi - std::log(product);
    return polynomial(kSeries, 1 / (x * x)) / x + offset + (x - 0.5) * std::log(x) - x;
}

/// For x > 0: the derivative of Stirling's series, reached by the recurrence.
double digamma(double x) {
    double value = 0;
    while (x < kStirlingFrom) value -= 1 / x++;
    double series = 0;
    // The term c z^-(2k + 1) has derivative -(2k + 1) c z^-(2k + 2), hence the final subtraction
    // of the series.
    for (int k = kStirlingTerms - 1; k >= 0; --k) {
        series = (series + (2 * k + 1) * kStirling[k]) / (x * x);
    }
    return value + std::log(x) - 0.5 / x - series;
}

void requireStirlingArgument(double z) {
    if (z <= 0) stop("Zero or negative argument in DSTREM");
}

}  // namespace

double xMinusLog1p(double x) {
    // The negated test also sends NaN to the plain formula. Outside this interval x and ln(1 + x)
    // differ enough to be subtracted.
    if (!(x > -0.5 && x < 1)) return x - std::log1p(x);
    // ln(1 + x) = 2 (r + r^3 / 3 + r^5 / 5 + ...) with |r| < 1/3, and x - 2r = x r.
    const double r = x / (2 + x);
    double series = 0;
    // Runs from the smallest term up; at |r| = 1/3 the terms beyond 35 are below rounding.
    for (int odd = 35; odd >= 3; odd -= 2) series = (series + 1.0 / odd) * r * r;
    return r * (x - 2 * series);
}

double expm1MinusX(double x) {
    const double grown = std::expm1(x);
    // Since x = ln(1 + grown), the result equals grown - ln(1 + grown). For |x| < 0.5 grown stays
    // between -0.4 and 0.65, inside the series range of xMinusLog1p.
    return std::abs(x) < 0.5 ? xMinusLog1p(grown) : grown - x;
}

double deviance(double a, double excess, double logRatio) {
    const double relative = excess / a;
    // Near m = a the caller's logRatio is ignored, because its rounding error would swamp the
    // small result. At m = 0 it is minus infinity and the result is plus infinity.
    return relative > -0.5 && relative < 1 ? a * xMinusLog1p(relative) : excess - a * logRatio;
}

double stirlingRemainder(double z) {
    if (z >= kStirlingFrom) return polynomial(kStirling, 1 / (z * z)) / z;
    return std::lgamma(z) - ((z - 0.5) * std::log(z) - z + kLogRootTwoPi);
}

double betaRemainder(double a, double b) {
    return stirlingRemainder(a) + stirlingRemainder(b) - stirlingRemainder(a + b);
}

double logGammaRatio(double a, double b) {
    double shift = 0;
    // Each step uses Gamma(a + b) / Gamma(b) = (b / (a + b)) Gamma(a + b + 1) / Gamma(b + 1),
    // until b reaches 8; b = 1 takes seven steps. The count ends the loop even for a b that adding
    // 1 does not change.
    for (int i = 0; i < kStirlingFrom && b < kStirlingFrom; ++i) shift += std::log1p(a / b++);
    const double logFactor = std::log1p(a / b);
    // This is the difference of two Stirling formulas, rearranged so that each term vanishes with
    // a and a tiny a keeps its digits.
    return a * std::log(a + b) - b * xMinusLog1p(a / b) - 0.5 * logFactor +
           stirlingRemainderChange(b, logFactor) - shift;
}

double logGamma1p(double a) {
    // Both forms avoid rounding 1 + a. The ratio to Gamma(1) = 1 resolves the zero at a = 0.
    return a > 0.5 ? std::log(a) + std::lgamma(a) : logGammaRatio(a, 1);
}

double logGammaKernel(double a, double x) {
    // At x = 0 either branch gives minus infinity, so rcomp returns 0.
    if (a < kStirlingFrom) return a * std::log(x) - x - std::lgamma(a);
    // Stirling's formula cancels the three large terms on paper.
    return 0.5 * std::log(a) - kLogRootTwoPi - stirlingRemainder(a) -
           deviance(a, x - a, std::log(x / a));
}

}  // namespace dist

using namespace dist;

double rexp(double* x) {
    return std::expm1(*x);
}

double dexpm1(double* x) {
    return rexp(x);
}

double esum(int* mu, double* x) {
    // Adding first lets large opposite values cancel: mu = 800 with x = -799 gives e, though e^800
    // overflows.
    return std::exp(*mu + *x);
}

double alnrel(double* x) {
    return std::log1p(*x);
}

double dln1px(double* x) {
    return alnrel(x);
}

double dln1mx(double* x) {
    return std::log1p(-*x);
}

double rlog1(double* x) {
    return xMinusLog1p(*x);
}

double rlog(double* x) {
    return deviance(1, *x - 1, std::log(*x));
}

double gam1(double* a) {
    // Keeps the digits near a = 0 and a = 1, where 1 / Gamma(1 + a) is close to 1.
    return std::expm1(-logGamma1p(*a));
}

double Xgamm(double* a) {
    const double gamma = std::tgamma(*a);
    // The second test makes a = -180.5 return 0, as Gamma(180.5) overflows although Gamma(-180.5)
    // does not.
    return std::isfinite(gamma) && std::isfinite(std::tgamma(std::abs(*a))) ? gamma : 0;
}

double alngam(double* x) {
    if (!(*x > 0)) return kNaN;
    return *x <= 6 ? logGammaUpToSix(*x) : logGammaAboveSix(*x);
}

double gamln(double* a) {
    return std::lgamma(*a);
}

double dlngam(double* a) {
    return gamln(a);
}

double gamln1(double* a) {
    return logGamma1p(*a);
}

double gsumln(double* a, double* b) {
    // The result vanishes at a + b = 2, so the distance from there must not be rounded.
    const double excess = (*a - 1) + (*b - 1);
    // Uses Gamma(2 + e) = (1 + e) Gamma(1 + e). For a = b = 1.5, e = 1 and the result is 0 + ln 2
    // = ln Gamma(3).
    return logGamma1p(excess) + std::log1p(excess);
}

double algdiv(double* a, double* b) {
    return -logGammaRatio(*a, *b);
}

double betaln(double* a, double* b) {
    // The larger argument must be the base of the ratio: its log-gamma nearly cancels that of the
    // sum, and logGammaRatio takes that difference without forming either.
    const auto [small, large] = std::minmax(*a, *b);
    return std::lgamma(small) - logGammaRatio(small, large);
}

double dlnbet(double* a, double* b) {
    return betaln(a, b);
}

double dstrem(double* z) {
    requireStirlingArgument(*z);
    return stirlingRemainder(*z);
}

double bcorr(double* a, double* b) {
    return betaRemainder(*a, *b);
}

double dbetrm(double* a, double* b) {
    requireStirlingArgument(std::min(*a, *b));
    return bcorr(a, b);
}

double rcomp(double* a, double* x) {
    return std::exp(logGammaKernel(*a, *x));
}

double psi(double* x) {
    using std::numbers::pi;
    if (*x > 0) return digamma(*x);
    // Reflection: psi(x) = psi(1 - x) - pi / tan(pi x). The tangent repeats at each integer, so
    // the distance to the nearest one suffices and keeps digits near a pole; a distance of 0 is a
    // pole.
    const double fraction = *x - std::round(*x);
    return fraction == 0 ? kNaN : digamma(1 - *x) - pi / std::tan(pi * fraction);
}
