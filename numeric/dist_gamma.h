#pragma once

// The distributions that rest on the incomplete gamma ratio. distributions.h has the conventions.
// Where `gratio` fails, the `cum` routines here pass its signal on: 2 in place of a tail.

/// Chi-square distribution. which: 1 p and q, 2 x, 3 df. Needs x >= 0, df > 0 and q > 0.
void cdfchi(int* which, double* p, double* q, double* x, double* df, int* status, double* bound);

/// Gamma distribution with mean shape * scale (so `scale` is not a rate). which: 1 p and q, 2 x,
/// 3 shape, 4 scale. Needs x >= 0, shape > 0, scale > 0 and q > 0.
void cdfgam(int* which, double* p, double* q, double* x, double* shape, double* scale, int* status,
            double* bound);

/// Poisson distribution: at most `s` events, which need not be a whole number, where `xlam` are
/// expected. which: 1 p and q, 2 s, 3 xlam. Needs s >= 0, xlam >= 0 and q > 0.
void cdfpoi(int* which, double* p, double* q, double* s, double* xlam, int* status, double* bound);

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

/// Poisson distribution.
void cumpoi(double* s, double* xlam, double* cum, double* ccum);

/// The incomplete gamma ratios p = P(a, x) and q = Q(a, x). Every `level` gets full accuracy. It
/// fails, setting p = 2 and leaving q alone, for a negative argument, for a = x = 0, and for
/// a > 6.6e28 with x within rounding of a, where the last digit of x would decide the answer.
void gratio(double* a, double* x, double* p, double* q, int* level);

/// `gratio` for a <= 1. It has no need of r = `rcomp`(a, x), and every `eps` gets full accuracy.
void grat1(double* a, double* x, double* r, double* p, double* q, double* eps);

/// The x with P(a, x) = p and Q(a, x) = q, or 0 if that underflows; a positive `x0` is a first
/// guess. `ierr` is 0, or else x is left alone and it is -1 unless a > 0, -2 unless 0 <= p <= 1, -3
/// unless 0 < q <= 1, 3 when p + q is not 1, or 10 where `gratio` fails.
void gaminv(double* a, double* p, double* q, double* x0, double* x, int* ierr);
