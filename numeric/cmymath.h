#pragma once

#include <vector>

/// Free mathematical functions. Those named after a distribution take or give its UPPER tail.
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

}  // namespace mymath
