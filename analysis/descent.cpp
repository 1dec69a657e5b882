/*
 * Minimises a function of several variables by quasi-Newton steps. descend() turns the slopes and
 * an estimate of the inverse Hessian into a direction, searchLine() chooses how far to follow it,
 * and updateCurvature() corrects the estimate from the slopes at the new point. A step is accepted
 * only if it lowers the value.
 */
#include "analysis/descent.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "numeric/sequences.h"

namespace {

constexpr double kDifferenceStep = 1e-4;
constexpr double kNegligibleGain = 1e-9;
constexpr double kLongestStep = 1e3;
constexpr int kMaxSteps = 400;
constexpr int kMaxHalvings = 40;
constexpr int kMaxDoublings = 8;

CColVector gradient(CFunction_ABC& objective, CVector point) {
    CColVector slopes(point.getCol());
    for (int i = 1; i <= point.getCol(); ++i) {
        const double centre = point[i];
        point[i] = centre + kDifferenceStep;
        const double above = objective.func(point);
        point[i] = centre - kDifferenceStep;
        slopes[i] = (above - objective.func(point)) / (2 * kDifferenceStep);
        point[i] = centre;
    }
    return slopes;
}

/// A lower point along `direction`, on which the objective first falls by `fall` per unit;
/// `from` itself if there is none.
Minimum searchLine(CFunction_ABC& objective, const Minimum& from, const CVector& direction,
                   double fall) {
    const auto at = [&](double length) {
        Minimum trial{from.point};
        addMultiple(trial.point, length, direction);
        trial.value = objective.func(trial.point);
        return trial;
    };
    // Length 1 is the full quasi-Newton step; a direction longer than 1000 is cut to 1000 for the
    // first trial.
    double length = std::min(1.0, kLongestStep / std::sqrt(dot(direction, direction)));
    Minimum best = at(length);
    const auto achieved = [&] { return (from.value - best.value) / (length * fall); };

    // A step to the bottom of a parabola achieves half of the linear fall.
    for (int i = 0; i < kMaxDoublings && achieved() > 0.7; ++i) {
        Minimum further = at(2 * length);
        if (!(further.value < best.value)) return best;
        best = std::move(further);
        length *= 2;
    }
    // Written as a negation so that a NaN also halves the step. Getting `from` back tells
    // descend() that no step helps.
    for (int i = 0; i < kMaxHalvings && !(achieved() > 0.1); ++i) best = at(length /= 2);
    return best.value < from.value ? best : from;
}

/// Corrects the estimate of the inverse Hessian by the change of gradient seen over one step.
void updateCurvature(CMatrix& inverse, const CVector& step, const CColVector& change) {
    const double along = dot(step, change);
    // Otherwise the estimate could stop being positive definite, and the next direction could lead
    // uphill.
    if (!(along > 0)) return;
    const CColVector expected = inverse * change;
    const double factor = 1 + dot(change, expected) / along;
    for (int i = 1; i <= step.getCol(); ++i) {
        for (int j = 1; j <= step.getCol(); ++j) {
            inverse[i][j] +=
                (factor * step[i] * step[j] - step[i] * expected[j] - expected[i] * step[j]) /
                along;
        }
    }
}

}  // namespace

Minimum descend(CFunction_ABC& objective, Minimum start) {
    Minimum best = std::move(start);
    CMatrix inverse(best.point.getCol(), best.point.getCol());
    // Suits an objective that is a squared distance: for x * x at x = 3 the slope is 6 and the
    // direction -3, so the first step ends at 0. It gains 9 where the linear fall is 18, and
    // searchLine() keeps length 1.
    inverse.unit(0.5);
    CColVector slopes = gradient(objective, best.point);

    for (int step = 0; step < kMaxSteps; ++step) {
        const CVector direction = (inverse * slopes).negate();
        const double fall = -dot(slopes, direction);
        if (!(fall > kNegligibleGain)) break;
        Minimum next = searchLine(objective, best, direction, fall);
        if (next.value == best.value) break;

        CColVector nextSlopes = gradient(objective, next.point);
        // Needs the old point and the old slopes, so it precedes their replacement.
        updateCurvature(inverse, next.point - best.point, nextSlopes - slopes);
        best = std::move(next);
        slopes = std::move(nextSlopes);
    }
    return best;
}
