#pragma once

// Logarithms, exponentials and the gamma function, in the forms that keep their digits where the
// plain expression would cancel or overflow.

namespace dist {

/// ln sqrt(2 pi).
inline constexpr double kLogRootTwoPi = 0.9189385332046728;

/// x - ln(1 + x), for x > -1.
[[nodiscard]] double xMinusLog1p(double x);

/// e^x - 1 - x.
[[nodiscard]] double expm1MinusX(double x);

/// m - a - a ln(m / a): how far the log-likelihood of a Poisson count `a` falls when the mean moves
/// from a to m. The caller gives `excess` = m - a and `logRatio` = ln(m / a).
[[nodiscard]] double deviance(double a, double excess, double logRatio);

/// ln Gamma(z) - ((z - 1/2) ln z - z + ln sqrt(2 pi)), for z > 0.
[[nodiscard]] double stirlingRemainder(double z);

/// What Stirling's formula leaves of ln B(a, b): the remainders of a and b less that of a + b.
[[nodiscard]] double betaRemainder(double a, double b);

/// ln(Gamma(b + a) / Gamma(b)), for b > 0 and a >= -b / 2, accurate however small `a` is.
[[nodiscard]] double logGammaRatio(double a, double b);

/// ln Gamma(1 + a), for a >= -0.5.
[[nodiscard]] double logGamma1p(double a);

/// ln(x^a e^-x / Gamma(a)), for a > 0 and finite x >= 0.
[[nodiscard]] double logGammaKernel(double a, double x);

}  // namespace dist

/// e^x - 1.
[[nodiscard]] double rexp(double* x);
[[nodiscard]] double dexpm1(double* x);

/// e^(mu + x).
[[nodiscard]] double esum(int* mu, double* x);

/// ln(1 + x).
[[nodiscard]] double alnrel(double* x);
[[nodiscard]] double dln1px(double* x);

/// ln(1 - x).
[[nodiscard]] double dln1mx(double* x);

/// x - ln(1 + x), for x > -1.
[[nodiscard]] double rlog1(double* x);

/// x - 1 - ln x, for x > 0.
[[nodiscard]] double rlog(double* x);

/// 1 / Gamma(1 + a) - 1, for -0.5 <= a <= 1.5.
[[nodiscard]] double gam1(double* a);

/// Gamma(a); 0 at a pole and where Gamma(|a|) overflows.
[[nodiscard]] double Xgamm(double* a);

/// ln Gamma(x) by rational approximations; NaN unless x > 0.
[[nodiscard]] double alngam(double* x);

/// ln Gamma(a), for a > 0.
[[nodiscard]] double gamln(double* a);
[[nodiscard]] double dlngam(double* a);

/// ln Gamma(1 + a), for -0.2 <= a <= 1.25.
[[nodiscard]] double gamln1(double* a);

/// ln Gamma(a + b), for 1 <= a, b <= 2.
[[nodiscard]] double gsumln(double* a, double* b);

/// ln(Gamma(b) / Gamma(a + b)), for b >= 8.
[[nodiscard]] double algdiv(double* a, double* b);

/// ln B(a, b), for a, b > 0.
[[nodiscard]] double betaln(double* a, double* b);
[[nodiscard]] double dlnbet(double* a, double* b);

/// `dist::stirlingRemainder`; stops the program for z <= 0.
[[nodiscard]] double dstrem(double* z);

/// `dist::betaRemainder`, for a, b >= 8.
[[nodiscard]] double bcorr(double* a, double* b);

/// `dist::betaRemainder`; stops the program, as `dstrem` does, unless a, b > 0.
[[nodiscard]] double dbetrm(double* a, double* b);

/// e^-x x^a / Gamma(a), for a > 0 and x >= 0.
[[nodiscard]] double rcomp(double* a, double* x);

/// The digamma function; NaN at its poles 0, -1, -2, ...
[[nodiscard]] double psi(double* x);
