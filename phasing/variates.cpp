/*
 * Draws normal, exponential and gamma deviates and random orders from drand48. Variates::rgamma
 * picks a method by shape, and from 100 upwards takes its normal deviate from snd. Because snd
 * keeps the second half of a pair, results depend on the sequence of earlier calls as well as on
 * the seed.
 */
#include "phasing/variates.h"

#include <cmath>
#include <cstdlib>
#include <tuple>

// The rejection loops accept with a probability that is bounded away from 0 for every shape.
namespace phasing {
namespace {

/// Whether the falling run of uniform draws that begins with `first` has odd length.
bool falling_run_is_odd(double first) {
    // The run counts `first` itself, so it starts odd.
    bool odd = true;
    for (double last = first;; odd = !odd) {
        const double next = drand48();
        if (next >= last) return odd;
        last = next;
    }
}

double von_neumann() {
    for (int whole = 0;; ++whole) {
        const double fraction = drand48();
        // A fraction x passes with probability exp(-x); a failure adds 1 to the whole part. The
        // draws 0.6, 0.3, 0.5 make a run of two, so the next attempt starts from 1.
        if (falling_run_is_odd(fraction)) return whole + fraction;
    }
}

double ahrens_dieter(double a) {
    constexpr double kE = 2.71828182;
    const double b = (kE + a) / kE;
    while (true) {
        const double p = b * drand48();
        if (p <= 1) {
            const double x = std::pow(p, 1 / a);
            if (-std::log(drand48()) >= x) return x;
        } else {
            const double x = -std::log((b - p) / a);
            if (drand48() <= std::pow(x, a - 1)) return x;
        }
    }
}

}  // namespace

std::pair<double, double> norm2() {
    while (true) {
        const double u = 2 * drand48() - 1;
        const double v = 2 * drand48() - 1;
        const double s = u * u + v * v;
        // At 0 the logarithm and the division below would both fail.
        if (s >= 1 || s == 0) continue;
        const double scale = std::sqrt(-2 * std::log(s) / s);
        return {u * scale, v * scale};
    }
}

std::vector<int> ranord(int n) {
    std::vector<int> list;
    list.reserve(n);
    for (int i = 0; i < n; ++i) list.insert(list.begin() + std::lround(i * drand48()), i);
    return list;
}

double Variates::snd() {
    snd_call_ = !snd_call_;
    if (!snd_call_) return snd_save_;
    double first = 0;
    std::tie(first, snd_save_) = norm2();
    return first;
}

double Variates::rgamma(double a) {
    if (a == 1) return von_neumann();
    if (a < 1) return ahrens_dieter(a);
    if (a < 100) return cheng_feast(a);
    const double y = 9 * a;
    return a * std::pow((snd() * std::sqrt(y) + y - 1) / y, 3);
}

double Variates::cheng_feast(double a) {
    // The constants are recomputed only when the shape changes. Shapes here lie above 1, so the
    // initial 0 matches none.
    if (a != aprev_) {
        aprev_ = a;
        c1_ = a - 1;
        c2_ = (a - 1 / (6 * a)) / c1_;
        c3_ = 2 / c1_;
        c4_ = c3_ + 2;
        c5_ = 1 / std::sqrt(a);
    }
    while (true) {
        double u1 = drand48();
        const double u2 = drand48();
        if (a > 2.5) u1 = u2 + c5_ * (1 - 1.86 * u1);
        // The shift above can take u1 out of the unit interval, where the division or logarithm
        // would break down.
        if (u1 <= 0 || u1 >= 1) continue;
        const double w = c2_ * u2 / u1;
        if (c3_ * u1 + w + 1 / w <= c4_ || c3_ * std::log(u1) - std::log(w) + w < 1) return c1_ * w;
    }
}

}  // namespace phasing
