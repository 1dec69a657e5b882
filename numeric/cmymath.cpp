/*
 * Computes normal and chi-square probabilities with their inverses, random permutations and
 * deviates, small integer combinatorics, sample statistics and quadratic forms. The distribution
 * functions mostly go through `call`, whose mode names the unknown: the other arguments go in, and
 * the answer comes back in the tails or in the argument solved for. What a variable holds before
 * such a call matters, because it is the result when the routine refuses its arguments.
 */
#include "numeric/cmymath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <numeric>
#include <string>

#include "numeric/crandom.h"
#include "numeric/distributions.h"
#include "numeric/error.h"

namespace mymath {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr std::int64_t kLargestInt = std::numeric_limits<int>::max();

/// The modes of the `cdf` routines.
enum Mode { kTails = 1, kVariable = 2, kNoncentrality = 4 };

/// Calls a `cdf` routine and returns its status. A refused call leaves its outputs as preset.
template <class Routine, class... Doubles>
int call(Routine routine, int which, dist::Tails& tails, Doubles&... arguments) {
    int status = 0;
    double bound = 1;
    routine(&which, &tails.lower, &tails.upper, &arguments..., &status, &bound);
    return status;
}

double criticalValue(double level, double df) {
    auto tails = dist::Tails::fromUpper(level);
    double x = dist::kNaN;
    call(cdfchi, kVariable, tails, x, df);
    return x;
}

/// `ncp` is the answer to a call that is refused.
double noncentralityFor(dist::Tails tails, double x, double df, double ncp) {
    // A failed search leaves the last point tried, which would pass for an answer.
    return call(cdfchn, kNoncentrality, tails, x, df, ncp) > 0 ? dist::kNaN : ncp;
}

/// v' m^-1 v.
double inverseQuadraticForm(const CColVector& v, const CMatrix& m) {
    return v.transpose() * m.inverse() * v;
}

}  // namespace

double normden(double x, double mu, double var) {
    return std::exp(sqr(x - mu) / (var * -2)) * (1 / std::sqrt(var * kTwoPi));
}

double nchi(double x, double df, double ncp) {
    // This case is settled before the routine is called. A NaN in `x` or `ncp` fails the test and
    // goes on to the routine, as does a negative `ncp`.
    if (df == 0 && ncp >= 0 && !std::isnan(x)) return 1;
    if (x < 0) x = 0;
    dist::Tails tails;
    call(cdfchn, kTails, tails, x, df, ncp);
    return tails.upper;
}

double norm(double x, double mean, double sd) {
    dist::Tails tails;
    call(cdfnor, kTails, tails, x, mean, sd);
    return tails.upper;
}

double invnorm(double a, double mean, double sd) {
    auto tails = dist::Tails::fromUpper(a);
    double x = 0;
    call(cdfnor, kVariable, tails, x, mean, sd);
    return x;
}

void permute(std::vector<int>& v) {
    std::iota(v.begin(), v.end(), 0);
    permute_this(v);
}

void permute_this(std::vector<int>& v) {
    // The single cycle depends on the draw lying in 0 .. i - 1: if it could equal i, an element
    // could be swapped with itself and stay in place.
    for (int i = 1; i < std::ssize(v); ++i) std::swap(v[i], v[CRandom::rand(i)]);
}

double rndnorm() {
    // The two draws stand in separate statements to fix their order, which C++ leaves open within
    // one product.
    const double radius = std::sqrt(-2 * std::log(CRandom::rand()));
    return radius * std::cos(kTwoPi * CRandom::rand());
}

double normdist(double x) {
    constexpr std::array kCoefficients = {0.31938153, -0.356563782, 1.781477937, -1.821255978,
                                          1.330274429};
    const double t = 1 / (1 + 0.2316419 * std::abs(x));
    // This is the upper tail at |x|, so a negative `x` can return it directly by symmetry. The
    // separate factor t is there because the formula's polynomial has no constant term.
    const double tail =
        std::exp(-x * x / 2) / 2.50662827463 * t * dist::polynomial(kCoefficients, t);
    return x < 0 ? tail : 1 - tail;
}

double pdf_power(double a, double df, double ncp) {
    return nchi(criticalValue(a, df), df, ncp);
}

double pdf_sample(double a, double df, double ncp1, double b) {
    // The critical value is exceeded with probability 1 - b when the lower tail there is b. For a
    // = 0.05, df = 1 and b = 0.2 the non-centrality is about 7.85, so ncp1 = 0.1 gives about 78.5,
    // not rounded to a whole number.
    return noncentralityFor(dist::Tails::fromLower(b), criticalValue(a, df), df, dist::kNaN) / ncp1;
}

double invnchi(double a, double df, double ncp) {
    auto tails = dist::Tails::fromUpper(a);
    double x = 0;
    return call(cdfchn, kVariable, tails, x, df, ncp) > 0 ? dist::kNaN : x;
}

double ncpnchi(double a, double df, double x) {
    return noncentralityFor(dist::Tails::fromUpper(a), x, df, 0);
}

int factorial(int n) {
    std::int64_t product = 1;
    for (int i = 2; i <= n; ++i) {
        product *= i;
        // Checking at each step keeps the 64-bit product from overflowing: 12! = 479001600 passes,
        // and 13! = 6227020800 stops the run.
        if (product > kLargestInt) {
            error("factorial(" + std::to_string(n) + ") is too large for an int");
        }
    }
    return static_cast<int>(product);
}

int combin(int n, int k) {
    if (k > n) return 0;
    if (k < 0) return 1;
    // After step i the product is n choose i: whole, and no larger than the result.
    std::int64_t product = 1;
    for (int i = 1; i <= std::min(k, n - k); ++i) {
        // Multiplying must come before dividing: 6 choose 2 runs 6, then 6 * 5 / 2 = 15, whereas 5
        // / 2 taken first would be cut to 2.
        product = product * (n - i + 1) / i;
        if (product > kLargestInt) {
            error("combin(" + std::to_string(n) + ", " + std::to_string(k) +
                  ") is too large for an int");
        }
    }
    return static_cast<int>(product);
}

double mean(const CColVector& v) {
    return v.sum() / v.getCol();
}

double variance(const CColVector& v) {
    return covariance(v, v);
}

double stdev(const CColVector& v) {
    return std::sqrt(variance(v));
}

double covariance(const CColVector& x, const CColVector& y) {
    const int n = x.getCol();
    if (y.getCol() != n) error("Covariance: vectors have unequal N");
    const double meanX = mean(x);
    const double meanY = mean(y);
    double sum = 0;
    for (int i = 1; i <= n; ++i) sum += (y[i] - meanY) * (x[i] - meanX);
    // A single finite element gives 0 / 0, which is NaN.
    return sum / (n - 1);
}

double correlation(const CColVector& x, const CColVector& y) {
    return covariance(x, y) / std::sqrt(variance(y) * variance(x));
}

double normden(const CColVector& x, const CColVector& mu, const CMatrix& S) {
    return std::pow(S.det(), -0.5) * std::pow(kTwoPi, -0.5 * x.getCol()) *
           std::exp(-0.5 * inverseQuadraticForm(x - mu, S));
}

double linear_hypothesis(const CColVector& b, const CMatrix& V, const CMatrix& L,
                         const CColVector& c) {
    // L has one row per hypothesis. With b = {3, 1}, L = {{1, -1}}, c = {0} and V the identity,
    // the difference is 2, its variance 2 and the result 2 * 2 / 2 = 2. A zero row in L makes a
    // zero row in the matrix to be inverted, which is fatal.
    return inverseQuadraticForm(L * b - c, L * V * L.transpose());
}

}  // namespace mymath
