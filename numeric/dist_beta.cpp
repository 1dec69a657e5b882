/*
 * Reduces the beta, binomial and negative binomial distributions to one function, `betaTails`. The
 * cdf routines describe their arguments and domains to `solve`, with a lambda that captures the
 * caller's pointers, so each call of it reads the values stored there at that moment. The cum
 * routines evaluate the same tails once and store them.
 */
#include "numeric/dist_beta.h"

#include "numeric/dist_beta_ratio.h"
#include "numeric/dist_solve.h"

namespace dist {
namespace {

Tails binomialTails(double s, double xn, double pr, double ompr) {
    // The upper beta tail is the chance of at most `s` successes, hence the exchange. For s = 0,
    // xn = 1 and pr = 0.3, shapes 1 and 1 give 0.3 below, which becomes a lower tail of 0.7. The
    // test on `s` comes first because xn - s must stay positive as a shape.
    return s >= xn ? Tails{1, 0} : betaTails(Proportion::of(pr, ompr), s + 1, xn - s).exchanged();
}

Tails negativeBinomialTails(double s, double xn, double pr, double ompr) {
    // No exchange is needed here: for s = 0, xn = 2 and pr = 0.5, shapes 2 and 1 give 0.25, the
    // chance that the first two trials both succeed.
    return betaTails(Proportion::of(pr, ompr), xn, s + 1);
}

}  // namespace
}  // namespace dist

using namespace dist;

void cdfbet(int* which, double* p, double* q, double* x, double* y, double* a, double* b,
            int* status, double* bound) {
    solve({*which, p, q, status, bound},
          {kBoundedSupport, {{x, kProbability, y}, {a, kPositive}, {b, kPositive}}, [=] {
               return betaTails(Proportion::of(*x, *y), *a, *b);
           }});
}

void cdfbin(int* which, double* p, double* q, double* s, double* xn, double* pr, double* ompr,
            int* status, double* bound) {
    // The trials limit the successes, unless they are sought or are themselves at fault.
    const Domain successes = *which != 3 && *xn > 0 ? Domain{0, *xn} : kNonNegative;
    solve({*which, p, q, status, bound},
          {kBoundedSupport, {{s, successes}, {xn, kPositive}, {pr, kProbability, ompr}}, [=] {
               return binomialTails(*s, *xn, *pr, *ompr);
           }});
}

void cdfnbn(int* which, double* p, double* q, double* s, double* xn, double* pr, double* ompr,
            int* status, double* bound) {
    // Failures have no upper limit, so unlike in `cdfbin` the domain of `s` does not depend on
    // `xn`.
    solve({*which, p, q, status, bound},
          {kHalfLineSupport, {{s, kNonNegative}, {xn, kPositive}, {pr, kProbability, ompr}}, [=] {
               return negativeBinomialTails(*s, *xn, *pr, *ompr);
           }});
}

void cumbet(double* x, double* y, double* a, double* b, double* cum, double* ccum) {
    betaTails(Proportion::of(*x, *y), *a, *b).store(cum, ccum);
}

void cumbin(double* s, double* xn, double* pr, double* ompr, double* cum, double* ccum) {
    binomialTails(*s, *xn, *pr, *ompr).store(cum, ccum);
}

void cumnbn(double* s, double* xn, double* pr, double* ompr, double* cum, double* ccum) {
    negativeBinomialTails(*s, *xn, *pr, *ompr).store(cum, ccum);
}
