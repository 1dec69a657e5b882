/*
 * Estimates derivatives of a function numerically, using nothing but calls of func. hessian takes
 * one forward difference for each pair of parameters, while deriv refines central differences by
 * extrapolating them to a step of zero. Both work on shifted copies, so the caller's point stays
 * as it was.
 */
#include "numeric/cfunction.h"

#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr int kTableauSize = 4;
constexpr double kStepShrink = 0.7071067811865475;   // 1 / sqrt(2)
// Each shrink of the step halves its square, so the factor in extrapolate runs through about 2, 4
// and 8.
constexpr double kErrorShrink = 2.0000000000000004;  // its inverse square, as doubles round it
constexpr double kSafety = 2.0;
constexpr double kNoEstimate = 1e30;

CVector shifted(CVector x, int i, double step) {
    x[i] += step;
    return x;
}

/// The limit of `difference(step)` as the step shrinks from `h`. Entry m of a column of the
/// tableau has had m powers of the squared step removed from its error.
template <class Difference>
std::optional<double> extrapolate(Difference difference, double h) {
    std::optional<double> estimate;
    double leastError = kNoEstimate;
    std::array<double, kTableauSize> column{difference(h)};
    for (int k = 1; k < kTableauSize; ++k) {
        // Kept because every new entry combines its neighbour in this column with one from the
        // column before. For x cubed at 1, steps of 0.1 and 0.0707 give 3.01 and 3.005, and 2 *
        // 3.005 - 3.01 is the exact 3.
        const auto previous = column;
        h *= kStepShrink;
        column[0] = difference(h);
        double factor = kErrorShrink;
        for (int m = 1; m <= k; ++m) {
            column[m] = (column[m - 1] * factor - previous[m - 1]) / (factor - 1.0);
            factor *= kErrorShrink;
            // The error is judged by the larger distance from the two entries that this one was
            // made from.
            const double change = std::max(std::abs(column[m] - column[m - 1]),
                                           std::abs(column[m] - previous[m - 1]));
            if (change < leastError) {
                leastError = change;
                estimate = column[m];
            }
        }
        // Stops once higher orders make things worse, or when the least error is already 0.
        if (std::abs(column[k] - previous[k - 1]) >= kSafety * leastError) break;
    }
    return estimate;
}

}  // namespace

CMatrix CFunction_ABC::hessian(const CVector& x, double eps) {
    const int n = x.getCol();
    CVector h(n);
    // Grows with a large parameter but is never below eps, so a parameter of 0 still gets a step.
    for (int i = 1; i <= n; ++i) h[i] = std::max(eps, eps * x[i]);

    CMatrix second(n, n);
    for (int i = 1; i <= n; ++i) {
        const CVector alongI = shifted(x, i, h[i]);
        for (int j = 1; j <= i; ++j) {
            // The factors of 0.5 and their signs make the result -1/2 times the second derivative:
            // x squared gives -1, not 2. For a func that is -2 ln L, this is the second derivative
            // of ln L.
            double difference = -0.5 * func(shifted(alongI, j, h[j]));
            difference += 0.5 * func(alongI);
            difference += 0.5 * func(shifted(x, j, h[j]));
            difference -= 0.5 * func(x);
            second[i][j] = second[j][i] = difference / (h[j] * h[i]);
        }
    }
    return second;
}

void CFunction_ABC::deriv(const CVector& x, CVector& grad, double h) {
    for (int i = 1; i <= x.getCol(); ++i) {
        const auto centralDifference = [&](double step) {
            const double below = func(shifted(x, i, -step));
            const double above = func(shifted(x, i, step));
            return (above - below) / (2.0 * step);
        };
        // `grad` must already have an element for each parameter. One keeps its old value if no
        // estimate was found, for instance because func gave NaN.
        grad[i] = extrapolate(centralDifference, h).value_or(grad[i]);
    }
}
