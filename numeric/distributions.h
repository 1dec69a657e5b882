#pragma once

// The statistical distributions and the special functions behind them. Include this header; the
// contracts stand in the header of each family, and docs/accuracy.md has the measured errors.
//
// The routines at global scope take their arguments by address and write only their outputs. What
// is in the namespace `dist` works on values and is the family's own machinery.
//
// A `cum` routine gives the lower tail `cum` = P(X <= x) and the upper tail `ccum` = P(X > x), each
// to full relative accuracy. It does not check its arguments.
//
// A `cdf` routine takes (which, p, q, the distribution's arguments..., status, bound). With
// which = 1 it computes the tails p and q; with 2, 3, ... it solves for the first, second, ... of
// the distribution's arguments, by a formula or else to within max(1e-50, 1e-8 of the answer).
// Test `status` before using a result:
//
//     status  meaning                                          bound
//      0      computed                                         not set
//     -i      argument i is out of range, or NaN               the limit violated
//      1      the answer lies below the range searched         the low end
//      2      the answer lies above the range searched         the high end
//      3      p + q is not 1                                   0 if the sum is negative, else 1
//      4      x + y or pr + ompr is not 1                      likewise
//     10      a tail could not be computed (see `gratio`)      not set
//
// A refused call (negative, 3, 4) writes only status and bound. A failed search (1, 2, 10) leaves
// the last point tried in the quantity sought.

#include "numeric/dist_beta.h"
#include "numeric/dist_beta_ratio.h"
#include "numeric/dist_f_t.h"
#include "numeric/dist_gamma.h"
#include "numeric/dist_normal.h"
#include "numeric/dist_search.h"
#include "numeric/dist_special.h"
#include "numeric/dist_support.h"
