#pragma once

// The beta distribution and the two counts that rest on it. distributions.h has the conventions.
// A count need not be whole: the tails pass smoothly between the whole numbers.

/// Beta distribution. which: 1 p and q, 2 x and y = 1 - x, 3 a, 4 b. Needs a, b > 0, and x, y, p
/// and q in [0, 1].
void cdfbet(int* which, double* p, double* q, double* x, double* y, double* a, double* b,
            int* status, double* bound);

/// Binomial distribution: at most `s` successes in `xn` trials, a success having probability
/// pr = 1 - ompr. which: 1 p and q, 2 s, 3 xn, 4 pr and ompr. Needs 0 <= s <= xn and xn > 0.
void cdfbin(int* which, double* p, double* q, double* s, double* xn, double* pr, double* ompr,
            int* status, double* bound);

/// Negative binomial distribution: at most `s` failures before success number `xn`, a success
/// having probability pr = 1 - ompr. which: 1 p and q, 2 s, 3 xn, 4 pr and ompr. Needs s >= 0,
/// xn > 0 and q > 0.
void cdfnbn(int* which, double* p, double* q, double* s, double* xn, double* pr, double* ompr,
            int* status, double* bound);

/// Beta distribution.
void cumbet(double* x, double* y, double* a, double* b, double* cum, double* ccum);

/// Binomial distribution; the lower tail is 1 for s >= xn.
void cumbin(double* s, double* xn, double* pr, double* ompr, double* cum, double* ccum);

/// Negative binomial distribution.
void cumnbn(double* s, double* xn, double* pr, double* ompr, double* cum, double* ccum);
