#pragma once

#include "numeric/cmatrix.h"

/// An objective for the minimisers: a map from a parameter vector to the number to be minimised.
class CFunction_ABC {
public:
    virtual ~CFunction_ABC() = default;

    /// The value at `x`. NaN or infinity marks a point that the minimisers must back away from.
    virtual double func(const CVector& x) = 0;

    /// The second derivatives of -func / 2 at `x`, so of ln L where `func` is -2 ln L; exactly
    /// symmetric. Forward differences with steps of `eps`, or `eps * x[i]` where that is larger,
    /// at a cost of 2n(n + 1) evaluations.
    [[nodiscard]] CMatrix hessian(const CVector& x, double eps);

    /// Writes the gradient of `func` at `x` into `grad`, which must be at least as long, by
    /// Ridders' (1982) extrapolation of central differences from the non-zero step `h` downwards.
    /// An element for which no finite estimate is found keeps its value.
    void deriv(const CVector& x, CVector& grad, double h);
};
