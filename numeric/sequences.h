#pragma once

// Arithmetic on two sequences of doubles of one length, whether CVector or std::vector.

#include <numeric>

/// The sum of the products, added in order.
template <class A, class B>
[[nodiscard]] double dot(const A& a, const B& b) {
    return std::inner_product(a.begin(), a.end(), b.begin(), 0.0);
}

/// Adds `factor` times each of `values` to its element of `sums`.
template <class Sums, class Values>
void addMultiple(Sums& sums, double factor, const Values& values) {
    auto value = values.begin();
    for (double& sum : sums) sum += factor * *value++;
}
