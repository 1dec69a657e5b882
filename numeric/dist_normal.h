#pragma once

// The normal distribution and the error function. distributions.h has the conventions.

#include "numeric/dist_tails.h"

namespace dist {

/// The standard normal point with the given tails, both positive.
[[nodiscard]] double normalQuantile(Tails tails);

}  // namespace dist

/// Normal distribution. which: 1 p and q, 2 x, 3 mean, 4 sd. Needs sd > 0 and p, q in (0, 1]. When
/// no positive finite sd gives the tails, the status is 1 or 2.
void cdfnor(int* which, double* p, double* q, double* x, double* mean, double* sd, int* status,
            double* bound);

/// Standard normal distribution. A tail below the smallest normal double is 0.
void cumnor(double* arg, double* result, double* ccum);

/// The standard normal point with lower tail p and upper tail q, both positive.
[[nodiscard]] double dinvnr(double* p, double* q);

/// The standard normal point with lower tail 0 < p < 1, to about seven decimals.
[[nodiscard]] double stvaln(double* p);

/// The log of the standard normal upper tail at x; stops the program for x < 5.
[[nodiscard]] double dlanor(double* x);

/// The error function.
[[nodiscard]] double erf1(double* x);

/// erfc(x), or e^(x^2) erfc(x) when `scaled` is not 0.
[[nodiscard]] double erfc1(int* scaled, double* x);
