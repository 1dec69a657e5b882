#include "analysis/fit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/descent.h"
#include "analysis/parameters.h"
#include "numeric/csasimplex.h"
#include "numeric/error.h"
#include "numeric/sequences.h"

namespace {

constexpr double kConvergedGain = 0.001;
constexpr int kMaxPasses = 20;

/// A smaller gain is not worth the move, which may have drifted along parameters that the data
/// leave open.
constexpr double kWorthwhileGain = 1e-6;

/// Stands for a value that is not a finite number.
constexpr double kHopeless = 1e300;

/// The least curvature, in working variables, that is more than rounding or an estimate's flight
/// to infinity. An ordinary parameter has about 1.
constexpr double kLeastCurvature = 1e-5;

/// The likelihood in working variables, which are 0 at `origin`.
class WorkingObjective : public CFunction_ABC {
public:
    WorkingObjective(CFunction& likelihood, const CMatrix& axes, CVector origin, double offset = 0)
        : likelihood_(likelihood), axes_(axes), origin_(std::move(origin)), offset_(offset) {}

    double func(const CVector& working) override {
        const double value = likelihood_.func(parametersAt(working)) + offset_;
        return std::isfinite(value) ? value : kHopeless;
    }

    const CVector& parametersAt(const CVector& working) {
        param_ = origin_;
        for (int j = 1; j <= working.getCol(); ++j) {
            for (int i = 1; i <= j; ++i) param_[i] += working[j] * axes_[j][i];
        }
        return param_;
    }

private:
    CFunction& likelihood_;
    const CMatrix& axes_;
    CVector origin_;
    double offset_;
    CVector param_;
};

/// Here and below, a Minimum's point is a parameter vector.
Minimum descendFrom(const CVector& start, CFunction& likelihood, const CMatrix& axes) {
    WorkingObjective objective(likelihood, axes, start);
    const CVector zero(start.getCol());
    const Minimum found = descend(objective, {zero, objective.func(zero)});
    return {objective.parametersAt(found.point), found.value};
}

/// The best that CSASimplex finds around `start`, with or without annealing first.
Minimum searchAround(const Minimum& start, CFunction& likelihood, const CMatrix& axes,
                     bool anneal) {
    // The simplex's tolerance is relative, and the annealing sees no value above 1e7, whereas
    // -2 ln L has an arbitrary zero. So a value near 0, or a huge one, is shifted.
    const double magnitude = std::clamp(std::abs(start.value), 1.0, 1e6);
    const double offset = std::copysign(magnitude, start.value) - start.value;
    WorkingObjective objective(likelihood, axes, start.point, offset);

    CSASimplex minimiser(&objective);
    minimiser.nParam = start.point.getCol();
    minimiser.start = CVector(minimiser.nParam);
    minimiser.verbose = par::verbose;
    minimiser.simplexTol = par::tol;
    minimiser.simplexMaxEval = par::mxiter;
    minimiser.saCycle = anneal ? par::sa_cycle : 0;
    minimiser.saTemp = par::sa_temp;
    minimiser.saDecline = par::sa_decline;
    minimiser.saIter = par::sa_mxiter;
    minimiser.nRepeat = anneal ? par::sa_repeat : 1;
    minimiser.minimise();

    const double value = minimiser.best - offset;
    if (!(value < start.value - kWorthwhileGain)) return start;
    return {objective.parametersAt(minimiser.estimates), value};
}

Minimum minimise(CFunction& likelihood, const Scaling& scaling) {
    Minimum best{{}, kHopeless};
    for (const CVector& start : scaling.starts) {
        Minimum found = descendFrom(start, likelihood, scaling.axes);
        if (found.value < best.value - kWorthwhileGain) best = std::move(found);
    }
    // Beyond this, rounding alone would exceed the gains that decide when to stop.
    if (std::abs(best.value) > 1e11) {
        error("The likelihood is out of range: check --mean and --var against the trait");
    }
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const Minimum found = searchAround(best, likelihood, scaling.axes, pass == 0);
        if (found.value == best.value) return best;
        const double before = best.value;
        best = descendFrom(found.point, likelihood, scaling.axes);
        if (before - best.value < kConvergedGain) return best;
    }
    error("The likelihood has no maximum: the data cannot determine this model");
}

/// Minus the Hessian of ln L in working variables. The errors of forward differences along the
/// axes and along their opposites cancel.
CMatrix workingInformation(const Fit& fit, CFunction& likelihood) {
    const double size = std::max<double>(std::abs(fit.minus2LL), likelihood.terms().nPeople + 1);
    const double leastStep = 1e-6 * std::sqrt(size);  // below which rounding would take over
    const double step = std::fmax(std::abs(par::eps), leastStep);
    const auto along = [&](const CMatrix& axes) {
        return WorkingObjective(likelihood, axes, fit.estimates)
            .hessian(CVector(axes.getRow()), step);
    };
    CMatrix information = along(fit.scaling.axes) + along(fit.scaling.axes.negate());
    information.multiply(-0.5);
    return information;
}

/// The pivots of elimination without exchanges, whose product is the determinant; none unless the
/// symmetric matrix is clearly positive definite.
std::optional<CVector> positivePivots(CMatrix matrix) {
    for (int k = 1; k <= matrix.getRow(); ++k) {
        if (!(matrix[k][k] > kLeastCurvature) || std::isinf(matrix[k][k])) return std::nullopt;
        for (int i = k + 1; i <= matrix.getRow(); ++i) {
            const double factor = matrix[i][k] / matrix[k][k];
            for (int j = k; j <= matrix.getRow(); ++j) matrix[i][j] -= factor * matrix[k][j];
        }
    }
    return matrix.d2v();
}

/// What 1 of each parameter would be in the data's units, had the trait and the covariates
/// variance 1.
CVector naturalUnits(const CFunction& likelihood) {
    const Layout layout(likelihood.model());
    const Terms& terms = likelihood.terms();
    CVector units(layout.length);
    units.add(par::binary ? 1 : std::sqrt(likelihood.traitScale()));
    const int betas = likelihood.model().nGroup - 1;
    for (int c = 0; c < terms.countCovariates(); ++c) {
        const Column& values = terms.covariate[c];
        const double squares = dot(values, values);
        const double sd = squares > 0 ? std::sqrt(squares / values.size()) : 1;
        if (layout.cov != 0) units[layout.cov + c] /= sd;
        for (int g = 0; layout.gxe != 0 && g < betas; ++g) units[layout.gxe + c * betas + g] /= sd;
    }
    return units;
}

}  // namespace

Fit fitModel(CFunction& likelihood) {
    Scaling scaling = scaleProblem(likelihood);
    Minimum best = minimise(likelihood, scaling);
    // Only its square enters the likelihood.
    if (const int sd = Layout(likelihood.model()).sd; sd != 0) {
        best.point[sd] = std::abs(best.point[sd]);
    }
    return {std::move(best.point), best.value, std::move(scaling)};
}

std::optional<CMatrix> covarianceOf(const Fit& fit, CFunction& likelihood) {
    // There is one logit more than there are free frequencies.
    if (par::joint) return std::nullopt;
    const CMatrix information = workingInformation(fit, likelihood);
    const auto pivots = positivePivots(information);
    if (!pivots) return std::nullopt;

    const CMatrix& axes = fit.scaling.axes;
    const CVector units = naturalUnits(likelihood);
    double logDeterminant = 0;
    for (int j = 1; j <= axes.getRow(); ++j) {
        logDeterminant += std::log((*pivots)[j]) + 2 * std::log(units[j] / std::abs(axes[j][j]));
    }
    if (logDeterminant < 0) return std::nullopt;
    return axes.transpose() * information.inverse() * axes;
}
