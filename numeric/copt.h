#pragma once

#include <cstdint>

#include "numeric/simplex.h"

/// The downhill simplex minimiser. Call `setStart` and `randomise`, then `optimise`.
class COpt : public Simplex {
public:
    explicit COpt(CFunction_ABC* objective = nullptr, int dimensions = 3)
        : Simplex(objective, dimensions) {}

    /// Runs from the present simplex until it converges, and leaves the lowest vertex in row 1
    /// and its value in `value[1]`. Reaching `maxEval` first is fatal.
    void optimise();
    /// Tries vertex `ihi` at `fac` times its distance from the opposite face, keeps the new point
    /// if it is lower, and returns its value.
    double amotry(int ihi, double fac);
    [[nodiscard]] CVector getEstimates() const { return simplex[1]; }

    std::int64_t nEval = 0;  ///< evaluations of the last run, those of the start simplex apart
    int maxEval = 5000;

private:
    void showProgress() const;
};
