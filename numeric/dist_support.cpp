/*
 * Supplies machine limits, polynomial evaluation, an error exit and small arithmetic helpers with
 * defined results at the edges of their input. The global devlpl and ftnstop only adapt their
 * arguments for polynomial and stop.
 */
#include "numeric/dist_support.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace dist {
namespace {

using Int = std::numeric_limits<int>;
using Float = std::numeric_limits<float>;
using Double = std::numeric_limits<double>;

}  // namespace

void stop(const char* message) {
    if (message != nullptr) std::cerr << message << '\n';
    // std::exit runs static destructors but does not unwind the stack, so local objects of the
    // callers are not destroyed.
    std::exit(EXIT_FAILURE);
}

double polynomial(std::span<const double> coefficients, double x) {
    // back() needs an element, and size() - 1 would wrap around.
    if (coefficients.empty()) return 0;
    double value = coefficients.back();
    // Horner's rule, with i one above the index read so that the unsigned counter can stop at 0.
    // Coefficients {1, 2, 3} at x = 2 go 3, 8, 17.
    for (std::size_t i = coefficients.size() - 1; i > 0; --i) {
        value = value * x + coefficients[i - 1];
    }
    return value;
}

}  // namespace dist

using namespace dist;

int ipmpar(int* i) {
    constexpr std::array kConstants = {Int::radix,          Int::digits,    Int::max(),
                                       Float::radix,        Float::digits,  Float::min_exponent,
                                       Float::max_exponent, Double::digits, Double::min_exponent,
                                       Double::max_exponent};
    return *i >= 1 && *i <= std::ssize(kConstants) ? kConstants[*i - 1] : 0;
}

double spmpar(int* i) {
    if (*i <= 1) return Double::epsilon();
    return *i == 2 ? Double::min() : Double::max();
}

double exparg(int* l) {
    return *l == 0 ? kGreatestExponent : kLeastExponent;
}

double devlpl(double* a, int* n, double* x) {
    // Clamps before the cast, since a negative count would become a huge size; the result is then
    // 0.
    return polynomial({a, static_cast<std::size_t>(std::max(*n, 0))}, *x);
}

double fifdint(double a) {
    return std::trunc(a);
}

int fifidint(double a) {
    // Limits the value before the cast, which is undefined outside the int range. NaN fails the
    // comparison and gives 0.
    return a >= 1 ? static_cast<int>(std::min<double>(a, Int::max())) : 0;
}

double fifdmin1(double a, double b) {
    return a < b ? a : b;
}

double fifdmax1(double a, double b) {
    return a < b ? b : a;
}

double fifdsign(double magnitude, double sign) {
    // A sign of -0.0 or NaN counts as positive.
    return sign < 0 ? -std::abs(magnitude) : std::abs(magnitude);
}

long fifmod(long a, long b) {
    // The least long divided by -1 traps, as a division by 0 does.
    return b == 0 || b == -1 ? 0 : a % b;
}

void ftnstop(char* message) {
    stop(message);
}
