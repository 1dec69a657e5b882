#include "numeric/dist_beta_ratio.h"

#include <algorithm>
#include <cmath>

#include "numeric/dist_solve.h"
#include "numeric/dist_special.h"

namespace dist {
namespace {

/// A point of a beta distribution.
struct Beta {
    Proportion at;
    double a;
    double b;
    /// a - (a + b) x, which is positive below the mean.
    double lambda = a * at.y - b * at.x;

    /// The same point seen from the other end, which exchanges the tails.
    [[nodiscard]] Beta mirrored() const { return {at.complement(), b, a, -lambda}; }
};

/// The share of the shape `a` in the fall of the log of the kernel from its peak.
double devianceOfA(const Beta& beta) {
    const auto& [at, a, b, lambda] = beta;
    const double ratio = at.x * ((a + b) / a);
    const double logRatio = std::isnormal(at.x) && std::isnormal(ratio)
                                ? std::log(ratio)
                                : at.logX + std::log(a + b) - std::log(a);
    return deviance(a, -lambda, logRatio);
}

/// ln(x^a y^b / B(a, b)), with the large terms cancelled on paper by Stirling's formula.
double logKernel(const Beta& beta) {
    const auto [small, large] = std::minmax(beta.a, beta.b);
    const double logPeak = 0.5 * (std::log(small) - std::log1p(small / large)) - kLogRootTwoPi -
                           betaRemainder(small, large);
    return logPeak - devianceOfA(beta) - devianceOfA(beta.mirrored());
}

bool suitsPowerSeries(const Beta& beta) {
    return beta.a < 1 && beta.at.x * (beta.b + 1) <= beta.at.y * (beta.a + 1);
}

/// Integrates the binomial series of (1 - t)^(b - 1) term by term.
Tails powerSeries(const Beta& beta) {
    const double logLead =
        beta.a * beta.at.logX + logGammaRatio(beta.a, beta.b) - logGamma1p(beta.a);
    return smallShapeTails(beta.a, logLead, [&](int n) { return (n - beta.b) * beta.at.x / n; });
}

/// The lower tail over the kernel, for a >= 1 and x below the mean: the even part of the continued
/// fraction 26.5.8 of Abramowitz and Stegun. Written in lambda its terms do not cancel when x is
/// near 1, and written in ratios they do not overflow.
double lowerFraction(const Beta& beta) {
    const auto term = [a = beta.a, b = beta.b, at = beta.at, lambda = beta.lambda](double m) {
        const double before = a + 2 * m - 1;
        const double after = a + 2 * m + 1;
        const double even = m * ((b - m) * at.x);
        const double odd = (a + m - 1) / before * ((a + b + m - 1) * at.x / before);
        const double rest = (a + m) / after * (lambda + m * (2 + at.y) + 1) + m * (m + 1) / after;
        return FractionTerm{odd * even, even / before + rest};
    };
    return 1 / continuedFraction(beta.a / (beta.a + 1) * (1 + beta.lambda), term);
}

/// The tail away from the mean over the kernel, as the integral of the density of ln(x / y). The
/// two terms of its exponent would cancel for an x near 1, so it needs x <= y.
double outerIntegral(const Beta& beta) {
    const double x = beta.at.x;
    const double total = beta.a + beta.b;
    const double direction = beta.lambda >= 0 ? -1 : 1;
    const double slope = std::abs(beta.lambda);
    return integrateDecay(slope, total * x * beta.at.y, [=](double t) {
        const double shift = direction * t;
        return slope * t + total * (x * expm1MinusX(shift) - xMinusLog1p(x * std::expm1(shift)));
    });
}

double tailBelowMean(const Beta& beta) {
    const double kernel = std::exp(logKernel(beta));
    if (kernel == 0) return 0;
    if (std::min(beta.a, beta.b) < kLargeShape) return kernel * lowerFraction(beta);
    return kernel * outerIntegral(beta.at.x <= beta.at.y ? beta : beta.mirrored());
}

Tails tailsAt(const Beta& beta) {
    if (!(beta.a >= 0 && beta.b >= 0 && beta.a + beta.b > 0) || std::isnan(beta.lambda)) return {};
    if (beta.at.logX == -kInfinity) return {0, 1};
    if (beta.at.logY == -kInfinity || beta.a == 0) return {1, 0};
    if (beta.b == 0) return {0, 1};
    const Beta mirrored = beta.mirrored();
    if (suitsPowerSeries(beta)) return powerSeries(beta);
    if (suitsPowerSeries(mirrored)) return powerSeries(mirrored).exchanged();
    return beta.lambda >= 0 ? Tails::fromLower(tailBelowMean(beta))
                            : Tails::fromUpper(tailBelowMean(mirrored));
}

int checkRatioArguments(double a, double b, double x, double y) {
    if (!(a >= 0)) return -1;
    if (!(b >= 0) || a + b == 0) return -2;
    if (!kProbability.contains(x)) return -3;
    if (!kProbability.contains(y)) return -4;
    return addUpToOne(x, y) ? kComputed : kPairNotComplementary;
}

}  // namespace

Proportion Proportion::of(double x, double y) {
    if (x <= 0) return {0, 1, -kInfinity, 0};
    if (y <= 0) return {1, 0, 0, -kInfinity};
    if (x <= y) return {x, y, std::log(x), std::log1p(-x)};
    return {x, y, std::log1p(-y), std::log(y)};
}

Proportion Proportion::withOdds(double u, double v, double w) {
    const double odds = u * v / w;
    if (std::isnormal(u * v) && std::isnormal(odds)) return of(odds / (1 + odds), 1 / (1 + odds));
    const double logOdds = std::log(u) + std::log(v) - std::log(w);
    const double logLarger = -std::log1p(std::exp(-std::abs(logOdds)));
    const double logSmaller = logLarger - std::abs(logOdds);
    const Proportion smaller = {std::exp(logSmaller), std::exp(logLarger), logSmaller, logLarger};
    return logOdds < 0 ? smaller : smaller.complement();
}

Tails betaTails(const Proportion& at, double a, double b) {
    return tailsAt({at, a, b});
}

}  // namespace dist

using namespace dist;

void bratio(double* a, double* b, double* x, double* y, double* w, double* w1, int* ierr) {
    *ierr = checkRatioArguments(*a, *b, *x, *y);
    if (*ierr == kComputed) betaTails(Proportion::of(*x, *y), *a, *b).store(w, w1);
}

double bpser(double* a, double* b, double* x, double* /*eps*/) {
    return betaTails(Proportion::of(*x, 1 - *x), *a, *b).lower;
}

double apser(double* a, double* b, double* x, double* eps) {
    return bpser(a, b, x, eps);
}

double fpser(double* a, double* b, double* x, double* eps) {
    return bpser(a, b, x, eps);
}

double bfrac(double* a, double* b, double* x, double* y, double* /*lambda*/, double* /*eps*/) {
    return betaTails(Proportion::of(*x, *y), *a, *b).lower;
}

double basym(double* a, double* b, double* lambda, double* /*eps*/) {
    const auto at = Proportion::of((*a - *lambda) / (*a + *b), (*b + *lambda) / (*a + *b));
    return tailsAt({at, *a, *b, *lambda}).lower;
}

void bgrat(double* a, double* b, double* x, double* y, double* w, double* /*eps*/, int* ierr) {
    *ierr = checkRatioArguments(*a, *b, *x, *y);
    if (*ierr == kComputed) *w += betaTails(Proportion::of(*x, *y), *a, *b).lower;
}

double bup(double* a, double* b, double* x, double* y, int* n, double* /*eps*/) {
    const auto at = Proportion::of(*x, *y);
    if (*n > kMaxTerms) return gap(betaTails(at, *a, *b), betaTails(at, *a + *n, *b));
    // Ratios at nearby shapes would cancel, so add up the single steps between them.
    double sum = 0;
    for (int i = 0; i < *n; ++i) sum += std::exp(logKernel({at, *a + i, *b})) / (*a + i);
    return sum;
}

double brcomp(double* a, double* b, double* x, double* y) {
    return std::exp(logKernel({Proportion::of(*x, *y), *a, *b}));
}

double brcmp1(int* mu, double* a, double* b, double* x, double* y) {
    return std::exp(*mu + logKernel({Proportion::of(*x, *y), *a, *b}));
}
