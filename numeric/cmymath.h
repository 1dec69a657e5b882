#pragma once

#include <vector>

#include "numeric/cmatrix.h"

/// Free mathematical functions. A probability is an UPPER tail, except in `normdist`.
namespace mymath {

[[nodiscard]] constexpr double sqr(double x) {
    return x * x;
}

/// The normal density at `x`. The third argument is the variance, not the standard deviation.
[[nodiscard]] double normden(double x, double mu, double var);

/// P(X > x) for a chi-square with `df` degrees of freedom and non-centrality `ncp`, to full
/// relative accuracy however small. It is 1 for x < 0 and for df = 0 (a test of nothing), and NaN
/// when df or ncp is negative or an argument is NaN.
[[nodiscard]] double nchi(double x, double df, double ncp);

/// P(X > x) for a normal variable, to full relative accuracy down to 1e-307. It is NaN for sd <= 0
/// and when an argument is NaN.
[[nodiscard]] double norm(double x, double mean, double sd);

/// The x with P(X > x) = a for a normal variable; 0 unless 0 < a < 1 and sd > 0.
[[nodiscard]] double invnorm(double a, double mean, double sd);

/// Fills `v` with a random permutation of 0 .. n - 1 that is a single cycle (Sattolo's shuffle), so
/// that for n >= 2 nothing stays in place. Draws n - 1 numbers from `CRandom`.
void permute(std::vector<int>& v);

/// Shuffles `v` as `permute` does, starting from the order it has.
void permute_this(std::vector<int>& v);

/// A standard normal deviate (Box and Muller), from two draws of `CRandom`.
[[nodiscard]] double rndnorm();

/// The standard normal LOWER tail, to within 7.5e-8 (Abramowitz and Stegun 26.2.17). It is too
/// coarse for a p-value: use `norm`.
[[nodiscard]] double normdist(double x);

/// The power of a chi-square test at level `a`; NaN for arguments out of range.
[[nodiscard]] double pdf_power(double a, double df, double ncp);

/// The sample size at which a chi-square test at level `a` has power 1 - b, when each unit adds
/// `ncp1` to the non-centrality. NaN for arguments out of range, or if no non-centrality up to 1e4
/// gives that power.
[[nodiscard]] double pdf_sample(double a, double df, double ncp1, double b);

/// The x with nchi(x, df, ncp) = a; 0 for arguments out of range, NaN if the search fails. It works
/// from 1 - a, so `a` counts only to within 1e-16, and a smaller one is out of range.
[[nodiscard]] double invnchi(double a, double df, double ncp);

/// The ncp with nchi(x, df, ncp) = a, or NaN if none up to 1e4 has it; otherwise like `invnchi`.
[[nodiscard]] double ncpnchi(double a, double df, double x);

/// n!, and 1 for n <= 0. A result beyond an int (n > 12) is fatal.
[[nodiscard]] int factorial(int n);

/// n choose k: 0 for k > n, else 1 for k <= 0. A result beyond an int is fatal.
[[nodiscard]] int combin(int n, int k);

// Sample statistics, with divisor n - 1. They need two elements or more (`mean`, one), and
// unequal lengths are fatal.
[[nodiscard]] double mean(const CColVector& v);
[[nodiscard]] double variance(const CColVector& v);
[[nodiscard]] double stdev(const CColVector& v);
[[nodiscard]] double covariance(const CColVector& x, const CColVector& y);
[[nodiscard]] double correlation(const CColVector& x, const CColVector& y);

/// The multivariate normal density at `x`, for mean `mu` and covariance matrix `S`.
[[nodiscard]] double normden(const CColVector& x, const CColVector& mu, const CMatrix& S);

/// Wald's statistic for the hypothesis L b = c, on estimates `b` with covariance matrix `V`.
[[nodiscard]] double linear_hypothesis(const CColVector& b, const CMatrix& V, const CMatrix& L,
                                       const CColVector& c);

// Uninitialised arrays whose indices run over any ranges, both ends included. Give each back to its
// `free_` function, with the same ranges. A failure to allocate is fatal.

/// v[nl .. nh]. Writes "\nAllocated VAR\n" on standard output.
[[nodiscard]] double* nr_vector(long nl, long nh);
void free_nr_vector(double* v, long nl, long nh);

/// t[nrl .. nrh][ncl .. nch][ndl .. ndh], with all the elements in one run.
[[nodiscard]] double*** nr_3tensor(long nrl, long nrh, long ncl, long nch, long ndl, long ndh);
void free_nr_3tensor(double*** t, long nrl, long nrh, long ncl, long nch, long ndl, long ndh);
[[nodiscard]] int*** nr_i3tensor(long nrl, long nrh, long ncl, long nch, long ndl, long ndh);
void free_nr_i3tensor(int*** t, long nrl, long nrh, long ncl, long nch, long ndl, long ndh);

}  // namespace mymath
