/*
 * Checks vectors, matrices and tensors against small results worked by hand, covering resizing,
 * arithmetic, joins, refusals and display. The constants below are shared by the tests and supply
 * both operands that fit and operands that do not. Where results are many, a table of pairs holds
 * the operation beside its expected value or message, and a single loop checks them.
 */
#include "numeric/cmatrix.h"

#include <functional>
#include <utility>

#include "tests/support/fatal.h"
#include "tests/support/printed.h"

namespace {

const CMatrix kWide{{1, 2, 3}, {4, 5, 6}};
const CMatrix kSquare{{1, 2}, {3, 4}};
const CColVector kColumn2{7, 8};
const CColVector kColumn3{1, 0, -2};
const CRowVector kRow2{2, -1};
const CRowVector kRow3{7, 8, 9};

TEST(CVector, StartsWithTwoZerosAndKeepsItsElementsWhenResized) {
    EXPECT_EQ(CVector(), (CVector{0, 0}));
    EXPECT_EQ(CColVector(), (CVector{0, 0}));
    EXPECT_EQ(CRowVector(3), (CVector{0, 0, 0}));
    CVector v;
    // The 2 is an int among doubles and must still arrive as 2, which a plain C variadic reader
    // expecting doubles would get wrong.
    v.load(4, 1.0, 2, 3.0, 4.0);
    v.setCol(2);
    // Growing again must supply a fresh 0 and not bring back the 3 loaded earlier.
    v.setCol(3);
    EXPECT_EQ(v, (CVector{1, 2, 0}));
    // A negative size counts as empty.
    v.setCol(-1);
    EXPECT_EQ(v.getCol(), 0);
}

TEST(CVector, DoesArithmeticElementByElement) {
    CColVector v;
    v = kRow3;
    EXPECT_EQ(v + kColumn3, (CVector{8, 8, 7}));
    EXPECT_EQ(v - kColumn3, (CVector{6, 8, 11}));
    EXPECT_EQ(v % kColumn3, (CVector{7, 0, -18}));
    EXPECT_EQ(kColumn3 / (CColVector{2, 1, 4}), (CVector{0.5, 0, -0.5}));
    // For a vector this returns a copy and leaves v alone, even though v is not constant. The
    // steps below therefore start from 7, 8, 9: they give -1, 0, 1, then -3, 0, 3, then -2, 1, 4,
    // then the squares 4, 1, 16.
    EXPECT_EQ(v.negate(), (CVector{-7, -8, -9}));
    v.subtract(8);
    v.multiply(3);
    v.add(1);
    v.power(2);
    EXPECT_EQ(v, (CVector{4, 1, 16}));
    v.sqrt();
    EXPECT_EQ(v.sum(), 7);
    v.clear();
    EXPECT_EQ(v, CVector(3));

    CRowVector row;
    row = kColumn3;
    // The numerator is (8, 8, 7) - (7, 0, -18) = (1, 8, 25).
    EXPECT_EQ((row + kRow3 - row % kRow3) / (CRowVector{1, 2, 5}), (CVector{1, 4, 5}));
}

TEST(CMatrix, GrowsWithZerosAndTakesTwoColumnsWhenItHadNoRows) {
    EXPECT_EQ(CMatrix(), CMatrix(2, 2));
    CMatrix m(0, 5);
    // Without rows there is nowhere to keep a width, so the 5 is lost and the next growth falls
    // back to two columns.
    EXPECT_EQ(m.getCol(), 0);
    m.setRow(3);
    EXPECT_EQ(m, CMatrix(3, 2));
    m.copy(kWide);
    m.setRow(3);
    EXPECT_EQ(m, (CMatrix{{1, 2, 3}, {4, 5, 6}, {0, 0, 0}}));
    // Only the first row is shortened here. The setRow(3) that follows keeps the row count but
    // brings the other rows to the first row's width, so the first row decides the shape.
    m[1].setCol(2);
    m.setRow(3);
    EXPECT_EQ(m, (CMatrix{{1, 2}, {4, 5}, {0, 0}}));
    m.setCol(1);
    EXPECT_EQ(m, (CMatrix{{1}, {4}, {0}}));
    m = 2.5;
    EXPECT_EQ(m, CMatrix(2.5));
}

TEST(CMatrix, ChangesInPlaceUnlessConstant) {
    CMatrix m(2, 3);
    m.load(0, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(m, kWide);
    m.negate();
    // On the constant kWide this call returns a new matrix, whereas the same call on m above
    // changed m itself.
    EXPECT_EQ(m, kWide.negate());
    m.multiply(2);
    m.subtract(1);
    // Only the diagonal is overwritten, and the matrix need not be square: -3 and -11 become 9
    // while the other four elements stay.
    m.unit(9);
    EXPECT_EQ(m, (CMatrix{{9, -5, -7}, {-9, 9, -13}}));
    m.clear();
    EXPECT_EQ(m, CMatrix(2, 3));
}

TEST(CMatrix, GivesSumsProductsAndJoinsWorkedByHand) {
    // In these pairs d2v takes the diagonal as a vector and v2d puts a vector on the diagonal of a
    // zero matrix. The operator & is the Kronecker product, in which each left element multiplies
    // the whole right matrix; | joins side by side and || stacks.
    const std::pair<CMatrix, CMatrix> cases[] = {
        {kWide.transpose(), {{1, 4}, {2, 5}, {3, 6}}},
        {kWide.d2v().v2d(), {{1, 0}, {0, 5}}},
        {kSquare + kSquare.transpose(), {{2, 5}, {5, 8}}},
        {kSquare - kSquare.transpose(), {{0, -1}, {1, 0}}},
        {kSquare * kWide, {{9, 12, 15}, {19, 26, 33}}},
        {kColumn2 * kRow2, {{14, -7}, {16, -8}}},
        {kSquare & CMatrix{{1, 10}, {0, -1}},
         {{1, 10, 2, 20}, {0, -1, 0, -2}, {3, 30, 4, 40}, {0, -3, 0, -4}}},
        {kSquare | kWide, {{1, 2, 1, 2, 3}, {3, 4, 4, 5, 6}}},
        {kSquare || kWide.transpose(), {{1, 2}, {3, 4}, {1, 4}, {2, 5}, {3, 6}}},
        {kSquare | kColumn2, {{1, 2, 7}, {3, 4, 8}}},
        {kColumn2 | kSquare, {{7, 1, 2}, {8, 3, 4}}},
        {kSquare || kRow2, {{1, 2}, {3, 4}, {2, -1}}},
        {kRow2 || kSquare, {{2, -1}, {1, 2}, {3, 4}}},
        {kColumn3 | kRow3.transpose(), {{1, 7}, {0, 8}, {-2, 9}}},
        {kRow3 || kColumn3.transpose(), {{7, 8, 9}, {1, 0, -2}}},
    };
    for (const auto& [found, known] : cases) EXPECT_EQ(found, known);
    // Row times column is a single number, 7 + 0 - 18, while column times row in the table above
    // is a matrix.
    EXPECT_EQ(kRow3 * kColumn3, -11);
    EXPECT_EQ(kRow2 * kWide, (CVector{-2, -1, 0}));
    EXPECT_EQ(kWide * kColumn3, (CVector{-5, -8}));
    EXPECT_EQ(kColumn2 || kColumn3, (CVector{7, 8, 1, 0, -2}));
    EXPECT_EQ(kRow2 | kRow3, (CVector{2, -1, 7, 8, 9}));
}

TEST(CMatrix, RefusesOperandsThatDoNotFit) {
    // The messages are regular expressions, which is why | and some dots are escaped. A column
    // times a row is refused too when their lengths differ, although an outer product would exist.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { kRow2 + kRow3; }, "Vectors not conformable for addition"},
        {[] { kRow2 - kRow3; }, "Vectors not conformable for subtraction"},
        {[] { kRow2 % kRow3; }, "Vectors not conformable for element multiplication"},
        {[] { kRow2 / kRow3; }, "Vectors not conformable for element division"},
        {[] { (void)(kRow2 * kColumn3); }, "Vectors not conformable for multiplication\\."},
        {[] { (void)(kColumn2 * kRow3); }, "Vectors not conformable for multiplication\\."},
        {[] { (void)(kRow3 * kWide); }, "Vector and matrix not conformable for multiplication"},
        {[] { (void)(kWide * kWide); }, "^\nMatrices not conformable!\n$"},
        {[] { (void)(kWide * kColumn2); }, "^\nMatrices not conformable!\n$"},
        {[] { kWide + kSquare; }, "Matrices not conformable for addition"},
        {[] { kSquare - kWide.transpose(); }, "Matrices not conformable for subtraction"},
        {[] { kWide | kColumn3; }, "Matrices must have same # of rows for \\| adhesion"},
        {[] { kWide || kRow2; }, "Matrices must have same # of cols for \\|\\| adhesion"},
        {[] { kColumn3 | kWide; }, "ColVector must have same # of elements as rows in Matrix"},
        {[] { kRow2 || kWide; }, "RowVector must have same # of elements as cols in Matrix"},
        {[] { kColumn2 | kColumn3; }, "ColVectors must have same # of cols"},
        {[] { kRow2 || kRow3; }, "RowVectors must have same # of rows"},
    };
    for (const auto& [operation, says] : cases) expectFatal(operation, says);
}

TEST(CMatrix, DisplaysEachRowInBrackets) {
    EXPECT_EQ(printedBy([] { kSquare.display(); }), "\n[ 1 2 ]\n[ 3 4 ]");
    EXPECT_EQ(printedBy([] { kColumn2.display(); }), "\n[ 7 ]\n[ 8 ]");
    // The brackets are printed even without elements.
    EXPECT_EQ(printedBy([] { CRowVector(0).display(); }), "\n[ ]");
}

TEST(CTensor, KeepsAllLayersInOneShape) {
    EXPECT_EQ(CTensor().getDep(), 2);
    CTensor t(1, 2, 3);
    t[1] = kWide;
    t.setDep(2);
    // The layer added by setDep takes its shape from the existing one and is filled with zeros.
    EXPECT_EQ(std::as_const(t)[2], CMatrix(2, 3));
    t.setRow(1);
    t.setCol(4);
    EXPECT_EQ(t[1], (CMatrix{{1, 2, 3, 0}}));
    t.clear();
    // Equality also shows that setRow and setCol reshaped the second layer, not just the first.
    EXPECT_EQ(t[1], t[2]);
    t.setDep(0);
    EXPECT_EQ(t.getRow() + t.getCol(), 0);
    // The shape went with the last layer, so a new one has the default shape.
    t.setDep(1);
    EXPECT_EQ(t[1], CMatrix());
}

}  // namespace
