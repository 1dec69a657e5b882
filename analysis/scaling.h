#pragma once

// A linear change of variables under which a fit looks the same in any units.

#include <vector>

#include "analysis/function.h"

struct Scaling {
    /// Parameter vectors to start from: the least-squares estimate and, where the likelihood is
    /// not that of an ordinary regression and may have several maxima, a few more.
    std::vector<CVector> starts;

    /// Row j is the change in the parameters for a unit of working variable j. The variables are
    /// about uncorrelated, with a standard error of about 1. The matrix is lower triangular.
    CMatrix axes;
};

/// The scaling for a likelihood's present data.
[[nodiscard]] Scaling scaleProblem(CFunction& likelihood);
