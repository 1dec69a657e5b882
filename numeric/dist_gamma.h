#pragma once

// The distributions that rest on the incomplete gamma ratio. distributions.h has the conventions.
// Where `gratio` fails, the `cum` routines here pass its signal on: 2 in place of a tail.

/// Non-central chi-square distribution. which: 1 p and q, 2 x, 3 df, 4 ncp (searched up to 1e4).
/// Needs x >= 0, df > 0, ncp >= 0 and p in [0, 1 - 1e-16]; q is never read.
void cdfchn(int* which, double* p, double* q, double* x, double* df, double* ncp, int* status,
            double* bound);

/// Non-central chi-square distribution (Abramowitz and Stegun 26.4.25); central for ncp <= 1e-10.
void cumchn(double* x, double* df, double* ncp, double* cum, double* ccum);

/// Chi-square distribution.
void cumchi(double* x, double* df, double* cum, double* ccum);

/// Gamma distribution with shape `a` and unit scale.
void cumgam(double* x, double* a, double* cum, double* ccum);

/// The incomplete gamma ratios p = P(a, x) and q = Q(a, x). Every `level` gets full accuracy. It
/// fails, setting p = 2 and leaving q alone, for a negative argument, for a = x = 0, and for
/// a > 6.6e28 with x within rounding of a, where the last digit of x would decide the answer.
void gratio(double* a, double* x, double* p, double* q, int* level);
