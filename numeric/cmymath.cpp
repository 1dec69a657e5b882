#include "numeric/cmymath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "numeric/crandom.h"
#include "numeric/distributions.h"

namespace mymath {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

/// The modes of the `cdf` routines.
enum Mode { kTails = 1, kVariable = 2, kNoncentrality = 4 };

/// Calls a `cdf` routine. A refused call leaves its outputs as they were preset.
template <class Routine, class... Doubles>
void call(Routine routine, int which, dist::Tails& tails, Doubles&... arguments) {
    int status = 0;
    double bound = 1;
    routine(&which, &tails.lower, &tails.upper, &arguments..., &status, &bound);
}

}  // namespace

double normden(double x, double mu, double var) {
    return std::exp(sqr(x - mu) / (var * -2)) * (1 / std::sqrt(var * kTwoPi));
}

double nchi(double x, double df, double ncp) {
    if (df == 0 && ncp >= 0 && !std::isnan(x)) return 1;
    if (x < 0) x = 0;
    dist::Tails tails;
    call(cdfchn, kTails, tails, x, df, ncp);
    return tails.upper;
}

double norm(double x, double mean, double sd) {
    dist::Tails tails;
    call(cdfnor, kTails, tails, x, mean, sd);
    return tails.upper;
}

double invnorm(double a, double mean, double sd) {
    auto tails = dist::Tails::fromUpper(a);
    double x = 0;
    call(cdfnor, kVariable, tails, x, mean, sd);
    return x;
}

void permute(std::vector<int>& v) {
    std::iota(v.begin(), v.end(), 0);
    permute_this(v);
}

void permute_this(std::vector<int>& v) {
    for (int i = 1; i < std::ssize(v); ++i) std::swap(v[i], v[CRandom::rand(i)]);
}

}  // namespace mymath
