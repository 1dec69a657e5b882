#pragma once

// The incomplete beta ratio I_x(a, b). Throughout, y = 1 - x is given as well, so that a point near
// 1 keeps its digits.

#include "numeric/dist_tails.h"

namespace dist {

/// A proportion and its complement, with logarithms that stay right where either underflows.
struct Proportion {
    double x;
    double y;
    double logX;
    double logY;

    /// From x and y = 1 - x; one that is not positive puts the proportion at that end.
    [[nodiscard]] static Proportion of(double x, double y);
    /// The proportion whose odds x / y are u v / w, for u, v >= 0 and w > 0 of any size.
    [[nodiscard]] static Proportion withOdds(double u, double v, double w);

    [[nodiscard]] Proportion complement() const { return {y, x, logY, logX}; }
};

/// I_x(a, b) and 1 - I_x(a, b). A shape of 0 puts all the mass at one end.
[[nodiscard]] Tails betaTails(const Proportion& at, double a, double b);

}  // namespace dist

/// w = I_x(a, b) and w1 = 1 - w. `ierr` is 0, or else w and w1 are left alone and it is -i for
/// argument i out of range (a and b may not both be 0), or 4 when x + y is not 1.
void bratio(double* a, double* b, double* x, double* y, double* w, double* w1, int* ierr);

// The next six routines are each named for a region of the arguments, but share the method of
// `bratio`: they are right for all positive a and b, and to full accuracy whatever `eps` asks for.
// `lambda` is a - (a + b) x.

/// I_x(a, b) for b <= 1 or b x <= 0.7.
[[nodiscard]] double bpser(double* a, double* b, double* x, double* eps);

/// I_x(a, b) for a very small a.
[[nodiscard]] double apser(double* a, double* b, double* x, double* eps);

/// I_x(a, b) for a very small b.
[[nodiscard]] double fpser(double* a, double* b, double* x, double* eps);

/// I_x(a, b) for a, b > 1.
[[nodiscard]] double bfrac(double* a, double* b, double* x, double* y, double* lambda, double* eps);

/// I_x(a, b) for large a and b, at the x that `lambda` fixes.
[[nodiscard]] double basym(double* a, double* b, double* lambda, double* eps);

/// Adds I_x(a, b), for a larger than b, to `w`. `ierr` is that of `bratio`.
void bgrat(double* a, double* b, double* x, double* y, double* w, double* eps, int* ierr);

/// I_x(a, b) - I_x(a + n, b), for n >= 1.
[[nodiscard]] double bup(double* a, double* b, double* x, double* y, int* n, double* eps);

/// x^a y^b / B(a, b).
[[nodiscard]] double brcomp(double* a, double* b, double* x, double* y);

/// e^mu x^a y^b / B(a, b).
[[nodiscard]] double brcmp1(int* mu, double* a, double* b, double* x, double* y);
