#pragma once

// Machine constants and small conveniences of the distribution routines.

#include <limits>
#include <span>

namespace dist {

inline constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

inline constexpr double kLog2 = 0.69314718055995;
/// Just inside the range of w over which exp(w) is a normal double, from 2^-1022 to 2^1024.
inline constexpr double kLeastExponent = 0.99999 * (-1022 * kLog2);
inline constexpr double kGreatestExponent = 0.99999 * (1024 * kLog2);

/// Writes `message`, unless null, and a newline to standard error and exits with status 1.
[[noreturn]] void stop(const char* message);

/// The polynomial with the given coefficients, in ascending powers, at `x`.
[[nodiscard]] double polynomial(std::span<const double> coefficients, double x);

}  // namespace dist

/// Machine constant `i`, or 0 outside 1..10. 1-3: base, digits and largest value of an int; 4: the
/// floating base; 5-7: digits, least and greatest exponent of a float; 8-10: those of a double.
[[nodiscard]] int ipmpar(int* i);

/// The machine epsilon (i <= 1), the smallest normal double (i = 2) or the largest (i >= 3).
[[nodiscard]] double spmpar(int* i);

/// Just inside the largest w with exp(w) finite (l = 0), or the least with exp(w) normal (l != 0).
[[nodiscard]] double exparg(int* l);

/// a[0] + a[1] x + ... + a[n - 1] x^(n - 1).
[[nodiscard]] double devlpl(double* a, int* n, double* x);

/// `a` truncated toward zero.
[[nodiscard]] double fifdint(double a);

/// `a` truncated to an int: 0 below 1, the largest int beyond that.
[[nodiscard]] int fifidint(double a);

/// The smaller value; `b` when they are equal.
[[nodiscard]] double fifdmin1(double a, double b);

/// The larger value; `a` when they are equal.
[[nodiscard]] double fifdmax1(double a, double b);

/// The size of `magnitude`, negative only when `sign` is below 0.
[[nodiscard]] double fifdsign(double magnitude, double sign);

/// The remainder of a / b, with the sign of `a`; 0 when b is 0.
[[nodiscard]] long fifmod(long a, long b);

/// `dist::stop`.
[[noreturn]] void ftnstop(char* message);
