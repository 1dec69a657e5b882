/*
 * Expresses F and Student's t through `betaTails`, after turning the statistic into a proportion
 * by its odds. The cdf routines give `solve` the domains and a lambda over the caller's pointers,
 * while the cum routines evaluate the tails directly. Central F is the non-central code with `ncp`
 * 0.
 */
#include "numeric/dist_f_t.h"

#include <cmath>

#include "numeric/dist_beta_ratio.h"
#include "numeric/dist_normal.h"
#include "numeric/dist_solve.h"

namespace dist {
namespace {

Tails fTails(double f, double dfn, double dfd, double ncp) {
    if (f <= 0) return {0, 1};
    // The odds are f dfn / dfd. For f = 1 and dfn = dfd = 2 they are 1, so x = 0.5, and shapes 1
    // and 1 give two tails of 0.5.
    const auto at = Proportion::withOdds(f, dfn, dfd);
    const auto component = [&](double i) { return betaTails(at, dfn / 2 + i, dfd / 2); };
    // Component i adds i to the first shape, and the components are mixed with Poisson weights of
    // mean ncp / 2.
    return ncp < 1e-10 ? component(0) : poissonMixture(ncp / 2, component);
}

Tails tTails(double t, double df) {
    const auto at = Proportion::withOdds(std::abs(t), std::abs(t), df);
    // The upper beta tail at odds t^2 / df is the chance of exceeding |t| on either side, so half
    // of it is one tail. For t = 1 and df = 1 it is 0.5, which leaves 0.25 above t. The sign of t
    // then decides which tail that is.
    const double beyond = betaTails(at, 0.5, df / 2).upper / 2;
    return t < 0 ? Tails::fromLower(beyond) : Tails::fromUpper(beyond);
}

Argument degreesOfF(double* value) {
    return {.value = value, .domain = kPositive, .monotone = false};
}

}  // namespace
}  // namespace dist

using namespace dist;

void cdff(int* which, double* p, double* q, double* f, double* dfn, double* dfd, int* status,
          double* bound) {
    solve({*which, p, q, status, bound}, {kHalfLineSupport,
                                          {{f, kNonNegative}, degreesOfF(dfn), degreesOfF(dfd)},
                                          [=] { return fTails(*f, *dfn, *dfd, 0); }});
}

void cdffnc(int* which, double* p, double* q, double* f, double* dfn, double* dfd, double* ncp,
            int* status, double* bound) {
    solve({*which, p, q, status, bound},
          {kLowerTailOnly,
           {{f, kNonNegative}, degreesOfF(dfn), degreesOfF(dfd), noncentrality(ncp)},
           [=] { return fTails(*f, *dfn, *dfd, *ncp); }});
}

void cdft(int* which, double* p, double* q, double* t, double* df, int* status, double* bound) {
    solve({*which, p, q, status, bound},
          {kWholeLineSupport, {{t, kAnyReal}, {df, kPositive}}, [=] { return tTails(*t, *df); }});
}

void cumf(double* f, double* dfn, double* dfd, double* cum, double* ccum) {
    fTails(*f, *dfn, *dfd, 0).store(cum, ccum);
}

void cumfnc(double* f, double* dfn, double* dfd, double* ncp, double* cum, double* ccum) {
    fTails(*f, *dfn, *dfd, *ncp).store(cum, ccum);
}

void cumt(double* t, double* df, double* cum, double* ccum) {
    tTails(*t, *df).store(cum, ccum);
}

double dt1(double* p, double* q, double* df) {
    // dt/dz is the ratio of the two densities; matching powers of 1 / df in it gives these terms.
    const double z = normalQuantile({*p, *q});
    const double first = (z * z + 1) / 4;
    const double second = ((5 * z * z + 16) * z * z + 3) / 96;
    // As `df` grows this tends to z. For z = 2 and df = 10 the terms are 1.25 and about 1.53,
    // giving about 2.28.
    return z * (1 + (first + second / *df) / *df);
}
