#pragma once

#include "numeric/cfunction.h"
#include "numeric/cmatrix.h"

/// A point and the objective's value there.
struct Minimum {
    CVector point;
    double value = 0;
};

/// Walks downhill from `start` by quasi-Newton steps (BFGS on central differences) until less than
/// about 1e-9 is left to gain, or for a bounded number of steps. The value never rises, and a
/// variable that the objective ignores stays where it is.
///
/// The objective should be scaled like -2 ln L in standard errors: roughly the squared distance
/// from its minimum.
[[nodiscard]] Minimum descend(CFunction_ABC& objective, Minimum start);
