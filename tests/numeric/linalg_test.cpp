/*
 * Exercises CMatrix on small matrices whose results can be worked by hand. ludcmp replaces its
 * argument with the combined triangular factors and records the row exchanges, which lubksb then
 * needs to turn a right-hand side into the solution. The determinant and the inverse rest on the
 * same factorisation, so a row of zeros makes both fail with its message.
 */
#include <cmath>

#include "numeric/cmatrix.h"
#include "tests/support/fatal.h"

namespace {

TEST(LinearAlgebra, PivotsOnTheScaledRowsAndTheLastOfEquals) {
    // Divided by the largest entry of its row, each of 4 and 6 becomes 1, and the later row wins.
    // It gives pivot 6, multiplier 4/6 and remainder 3 - (2/3) * 3 = 1, with parity -1 for the one
    // exchange.
    CMatrix a{{4, 3}, {6, 3}};
    IntArray pivots(2);
    double parity = 0.0;
    CMatrix::ludcmp(a, pivots, parity);
    EXPECT_EQ(a, (CMatrix{{6, 3}, {2.0 / 3, 1}}));
    EXPECT_EQ(pivots, (IntArray{2, 2}));
    EXPECT_EQ(parity, -1.0);

    // Pivoting on the unscaled 2 would lose the first unknown altogether.
    a = {{2, 2e20}, {1, 1}};
    CVector b{2e20, 2};
    CMatrix::ludcmp(a, pivots, parity);
    CMatrix::lubksb(a, pivots, b);
    EXPECT_EQ(b, (CVector{1, 1}));
}

TEST(LinearAlgebra, FindsKnownInversesAndDeterminants) {
    const struct {
        CMatrix matrix;
        CMatrix inverse;
        double det;
    } cases[] = {
        {CMatrix(0, 0), CMatrix(0, 0), 1},
        {{{4, 3}, {6, 3}}, {{-0.5, 0.5}, {1, -2.0 / 3}}, -6},
        {{{0, 1, 4}, {1, 2, 3}, {5, 6, 0}}, {{18, -24, 5}, {-15, 20, -4}, {4, -5, 1}}, -1},
        {{{1, 1, 1, 1}, {1, 2, 3, 4}, {1, 3, 6, 10}, {1, 4, 10, 20}},
         {{4, -6, 4, -1}, {-6, 14, -11, 3}, {4, -11, 10, -3}, {-1, 3, -3, 1}},
         1},
    };
    constexpr double kRounding = 1e-12;  // condition numbers are below 1000
    for (const auto& c : cases) {
        EXPECT_FALSE(c.matrix.singular());
        EXPECT_NEAR(c.matrix.det(), c.det, kRounding);
        for (const CVector& row : c.matrix.inverse() - c.inverse) {
            for (const double difference : row) EXPECT_NEAR(difference, 0.0, kRounding);
        }
    }
}

TEST(LinearAlgebra, CallsOnlyARowOfZerosSingular) {
    // The tie again puts row 2 first and leaves 2 - 0.5 * 4 = 0 as the second pivot. The expected
    // determinant is what 1e-20 in its place gives, with the sign of one exchange.
    const CMatrix rankOne{{1, 2}, {2, 4}};
    EXPECT_FALSE(rankOne.singular());
    EXPECT_DOUBLE_EQ(rankOne.det(), -2e-20);

    const CMatrix zeroRow{{1, 2}, {0, 0}};
    EXPECT_TRUE(zeroRow.singular());
    expectFatal([&] { return zeroRow.det(); }, "singular matrix in ludcmp");
    expectFatal([&] { return zeroRow.inverse(); }, "singular matrix in ludcmp");
}

TEST(LinearAlgebra, CarriesAColumnOfNaNThroughToTheResult) {
    const CMatrix m{{NAN, 1}, {NAN, 2}};
    EXPECT_TRUE(std::isnan(m.det()));
    EXPECT_TRUE(std::isnan(m.inverse()[1][1]));
}

TEST(LinearAlgebra, RefusesAMatrixThatIsNotSquare) {
    const CMatrix wide(2, 3);
    expectFatal([&] { return wide.det(); }, "Cannot get determinant for non-square matrix");
    expectFatal([&] { return wide.inverse(); }, "Cannot invert non-square matrix");
    expectFatal([&] { return wide.singular(); }, "matrix must be square");
    expectFatal([&] { return wide.trace(); }, "Cannot calculate trace for non-square matrix");
}

TEST(LinearAlgebra, SumsATableAndGivesPearsonsStatistic) {
    const CMatrix counts{{10, 20}, {30, 40}};
    EXPECT_EQ(counts.trace(), 50);
    EXPECT_EQ(counts.sumRow(2), 70);
    EXPECT_EQ(counts.sumCol(2), 60);
    // n (ad - bc)^2 over the product of the margins
    EXPECT_DOUBLE_EQ(counts.chisq(), 100.0 * 200 * 200 / (30 * 70 * 40 * 60));
}

}  // namespace
