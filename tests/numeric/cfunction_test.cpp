#include "numeric/cfunction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/numeric/objective.h"

TEST(Hessian, IsThatOfMinusHalfTheObjectiveByForwardDifferences) {
    Objective f([](const CVector& p) {
        return std::pow(p[1], 3) + std::pow(p[2], 3) + std::pow(p[3], 3) + 3 * p[1] * p[3];
    });
    const CMatrix found = f.hessian({2, 0.5, -3}, 0.01);
    // The second forward difference of x^3 is 6 (x + h), which shows the steps 0.02, 0.01, 0.01.
    const CMatrix known{{-3 * 2.02, 0, -1.5}, {0, -3 * 0.51, 0}, {-1.5, 0, -3 * -2.99}};
    for (const CVector& row : found - known) {
        for (const double difference : row) EXPECT_NEAR(difference, 0, 1e-9);  // rounding / h^2
    }
    EXPECT_EQ(found, found.transpose());
}

TEST(Deriv, ExtrapolatesFarBeyondTheAccuracyOfItsStep) {
    Objective f([](const CVector& p) { return std::exp(p[1]) * std::sin(p[2]); });
    CVector grad;
    f.deriv({1, 2}, grad, 0.1);
    // One central difference is out by 1e-3; three extrapolations leave the order of h^8.
    EXPECT_NEAR(grad[1], std::exp(1) * std::sin(2), 1e-11);
    EXPECT_NEAR(grad[2], std::exp(1) * std::cos(2), 1e-11);
    EXPECT_LE(f.visited.size(), 16U);
}
