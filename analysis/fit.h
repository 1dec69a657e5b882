#pragma once

#include <optional>

#include "analysis/function.h"
#include "analysis/scaling.h"

/// A maximum of the likelihood.
struct Fit {
    CVector estimates;  ///< in the order of Layout
    double minus2LL = 0;
    Scaling scaling;  ///< the working variables in which it was found
};

/// Maximises the likelihood for its present data. In well-scaled working variables, a descent from
/// the least-squares estimate gives CSASimplex its start; the simplex pass is then repeated until
/// it gains less than 0.001. Fatal if a pass reaches --iter evaluations or the gains never end.
[[nodiscard]] Fit fitModel(CFunction& likelihood);

/// The covariance matrix of the estimates, from the numerical Hessian. There is none if some
/// combination of the parameters is not determined by the data, or if the Hessian's determinant
/// would be below 1 for a trait and covariates of variance 1.
[[nodiscard]] std::optional<CMatrix> covarianceOf(const Fit& fit, CFunction& likelihood);
