#include "numeric/dist_tails.h"

#include <cmath>

#include "numeric/dist_special.h"

namespace dist {
namespace {

/// The terms of a mixture vary smoothly over about sqrt(mean) counts, so that for a large mean an
/// even sample of them has the same average to all digits. A power of two keeps the counts exact.
double mixtureStride(double mean) {
    return mean < kLargeShape ? 1 : std::exp2(std::floor(std::log2(std::sqrt(mean) / 8)));
}

double poissonWeight(double count, double mean) {
    return std::exp(logGammaKernel(count + 1, mean)) / mean;
}

}  // namespace

Tails Tails::fromBoth(double lower, double upper) {
    return lower <= upper ? fromLower(lower) : fromUpper(upper);
}

bool Tails::failed() const {
    return std::isnan(lower);
}

void Tails::store(double* cum, double* ccum) const {
    *cum = lower;
    *ccum = upper;
}

void Tails::storeOrFlag(double* cum, double* ccum) const {
    if (failed()) {
        *cum = 2;
    } else {
        store(cum, ccum);
    }
}

double gap(Tails tails, Tails target) {
    return target.lower <= target.upper ? tails.lower - target.lower : target.upper - tails.upper;
}

double continuedFraction(double first, const std::function<FractionTerm(int)>& term) {
    double value = first;
    double numeratorRatio = first;
    double denominatorRatio = 0;
    for (int i = 1; i <= kMaxTerms; ++i) {
        const auto [numerator, denominator] = term(i);
        numeratorRatio = denominator + numerator / numeratorRatio;
        denominatorRatio = 1 / (denominator + numerator * denominatorRatio);
        const double factor = numeratorRatio * denominatorRatio;
        value *= factor;
        if (std::abs(factor - 1) <= kEpsilon) break;
    }
    return value;
}

Tails smallShapeTails(double a, double logLead, const std::function<double(int)>& ratio) {
    double coefficient = 1;
    double sum = 0;
    for (int n = 1; n <= kMaxTerms; ++n) {
        coefficient *= ratio(n);
        const double term = coefficient / (a + n);
        sum += term;
        if (std::abs(term) <= kEpsilon * std::abs(sum)) break;
    }
    const double logLower = logLead + std::log1p(a * sum);
    return Tails::fromBoth(std::exp(logLower), -std::expm1(logLower));
}

double integrateDecay(double slope, double curvature, const std::function<double(double)>& g) {
    // With t = width exp(v - exp(-v)) the integrand dies doubly exponentially at both ends, and the
    // trapezoidal rule over -4 <= v <= 4 is exact to rounding.
    constexpr int kNodesPerUnit = 16;
    const double width = 1 / (slope + std::sqrt(curvature));
    double sum = 0;
    for (int node = -4 * kNodesPerUnit; node <= 4 * kNodesPerUnit; ++node) {
        const double v = static_cast<double>(node) / kNodesPerUnit;
        const double squeeze = std::exp(-v);
        const double stretch = std::exp(v - squeeze);
        sum += std::exp(-g(width * stretch)) * stretch * (1 + squeeze);
    }
    return sum * width / kNodesPerUnit;
}

Tails poissonMixture(double mean, const std::function<Tails(double)>& component) {
    const double stride = mixtureStride(mean);
    const double centre = stride * std::floor(mean / stride);
    Tails sum = {0, 0};
    // Walks away from the centre until even a tail of 1 would add nothing to the sum that grows.
    const auto walk = [&](double from, double step, const double& growing) {
        for (int i = 0; i < kMaxTerms && from + i * step >= 0; ++i) {
            const double count = from + i * step;
            const double weight = poissonWeight(count, mean);
            if (!(weight > 0.1 * kEpsilon * growing)) break;
            const Tails tails = component(count);
            sum.lower += weight * tails.lower;
            sum.upper += weight * tails.upper;
        }
    };
    walk(centre, -stride, sum.lower);
    walk(centre + stride, stride, sum.upper);
    const double totalWeight = sum.lower + sum.upper;
    return Tails::fromBoth(sum.lower / totalWeight, sum.upper / totalWeight);
}

}  // namespace dist
