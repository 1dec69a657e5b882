#pragma once

// The two tails of a distribution, and the ways of summing them that the families share.

#include <functional>

#include "numeric/dist_support.h"

namespace dist {

/// P(X <= x) and P(X > x). Both are NaN when they cannot be computed.
struct Tails {
    double lower = kNaN;
    double upper = kNaN;

    /// From a tail that is not close to 1, so that the other keeps its digits too.
    [[nodiscard]] static Tails fromLower(double lower) { return {lower, 1 - lower}; }
    [[nodiscard]] static Tails fromUpper(double upper) { return {1 - upper, upper}; }
    /// From two tails computed apart: keeps the smaller, so that the pair adds up to 1.
    [[nodiscard]] static Tails fromBoth(double lower, double upper);

    [[nodiscard]] Tails exchanged() const { return {upper, lower}; }
    [[nodiscard]] bool failed() const;

    void store(double* cum, double* ccum) const;
    /// Like `store`, but signals a failure by cum = 2 and leaves `ccum` alone.
    void storeOrFlag(double* cum, double* ccum) const;
};

/// By how much the lower tail of `tails` exceeds that of `target`, measured in the smaller tail of
/// the target, which has the more digits.
[[nodiscard]] double gap(Tails tails, Tails target);

/// From this shape on, series and continued fractions (whose length grows with the root of the
/// shape) give way to `integrateDecay`.
inline constexpr double kLargeShape = 1000;

/// A bound for series and continued fractions; below `kLargeShape` a few hundred suffice.
inline constexpr int kMaxTerms = 2000;

struct FractionTerm {
    double numerator;
    double denominator;
};

/// first + n1 / (d1 + n2 / (d2 + ...)), where `term(i)` gives ni and di (Lentz's method). No
/// convergent may be zero.
[[nodiscard]] double continuedFraction(double first, const std::function<FractionTerm(int)>& term);

/// The tails when the lower one is exp(logLead) (1 + a sum of c(n) / (a + n) over n >= 1), with
/// c(0) = 1 and c(n) = c(n - 1) ratio(n). As the shape `a` vanishes the lower tail nears 1, and the
/// upper is taken from the same series without cancellation.
[[nodiscard]] Tails smallShapeTails(double a, double logLead,
                                    const std::function<double(int)>& ratio);

/// The integral over t >= 0 of exp(-g(t)), where g(t) is close to slope t + curvature t^2 / 2 and
/// neither coefficient is negative.
[[nodiscard]] double integrateDecay(double slope, double curvature,
                                    const std::function<double(double)>& g);

/// The mixture of `component(i)` over a Poisson count i with the given positive mean, which is what
/// a non-central distribution is. The lower tail of the component must fall as i grows.
[[nodiscard]] Tails poissonMixture(double mean, const std::function<Tails(double)>& component);

}  // namespace dist
