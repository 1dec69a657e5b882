#pragma once

// The F and Student's t distributions. distributions.h has the conventions.
//
// The tails of F are not monotone in its degrees of freedom, so two values of dfn or dfd can give
// one probability. An inversion then returns one of them.

/// F distribution. which: 1 p and q, 2 f, 3 dfn, 4 dfd. Needs f >= 0, dfn, dfd > 0 and q > 0.
void cdff(int* which, double* p, double* q, double* f, double* dfn, double* dfd, int* status,
          double* bound);

/// Non-central F distribution. which: as for `cdff`, and 5 ncp (searched up to 1e4). Needs ncp >= 0
/// and p in [0, 1 - 1e-16]; q is never read.
void cdffnc(int* which, double* p, double* q, double* f, double* dfn, double* dfd, double* ncp,
            int* status, double* bound);

/// Student's t distribution. which: 1 p and q, 2 t, 3 df. Needs df > 0 and p, q in (0, 1].
void cdft(int* which, double* p, double* q, double* t, double* df, int* status, double* bound);

/// F distribution.
void cumf(double* f, double* dfn, double* dfd, double* cum, double* ccum);

/// Non-central F distribution (Abramowitz and Stegun 26.6.20); central for ncp < 1e-10.
void cumfnc(double* f, double* dfn, double* dfd, double* ncp, double* cum, double* ccum);

/// Student's t distribution.
void cumt(double* t, double* df, double* cum, double* ccum);

/// A first guess at the t with tails p and q: its expansion about the normal point, to 1 / df^2.
[[nodiscard]] double dt1(double* p, double* q, double* df);
