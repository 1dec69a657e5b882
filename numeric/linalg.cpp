// The decompositions and reductions of CMatrix.

#include <cmath>

#include "numeric/cmatrix.h"
#include "numeric/error.h"

namespace {

// Replaces a pivot of exactly 0 in ludcmp, so that its reciprocal stays finite.
constexpr double kTinyPivot = 1.0e-20;

void requireSquare(const CMatrix& matrix, const char* message) {
    if (matrix.getRow() != matrix.getCol()) error(message);
}

/// NaN elements are passed over.
double largestMagnitude(const CVector& row) {
    double largest = 0.0;
    // The argument order matters: std::max returns its first argument when the comparison with NaN
    // is false.
    for (const double e : row) largest = std::max(largest, std::abs(e));
    return largest;
}

/// For each row, the factor that brings its largest element to 1.
CVector rowScales(const CMatrix& a) {
    CVector scale(a.getCol());
    for (int i = 1; i <= a.getCol(); ++i) {
        const double largest = largestMagnitude(a[i]);
        // A row without a nonzero element has no scale, and the process ends here.
        if (largest == 0.0) error("singular matrix in ludcmp");
        scale[i] = 1.0 / largest;
    }
    return scale;
}

/// Takes from column j what the columns to its left already account for.
void reduceColumn(CMatrix& a, int j) {
    // Rows must go from the top down, because row i uses the already reduced a[k][j] above it. Up
    // to the diagonal this yields U; below it, L still to be divided by the pivot.
    for (int i = 1; i <= a.getCol(); ++i) {
        for (int k = 1; k < std::min(i, j); ++k) a[i][j] -= a[i][k] * a[k][j];
    }
}

/// The row from j down whose scaled element in column j is largest: the last of equals, and j
/// itself if all are NaN.
int pivotRow(const CMatrix& a, const CVector& scale, int j) {
    int pivot = j;
    double largest = 0.0;
    for (int i = j; i <= a.getCol(); ++i) {
        // Scaling stops a row from winning by its units alone: in column 1, (1, 1000) scores 0.001
        // and (1, 1) scores 1.
        const double scaled = scale[i] * std::abs(a[i][j]);
        if (scaled >= largest) {
            largest = scaled;
            pivot = i;
        }
    }
    return pivot;
}

// Factorises its own copy, so det and inverse leave their matrix unchanged.
struct Factors {
    explicit Factors(CMatrix square) : lu(std::move(square)), pivots(lu.getCol()) {
        CMatrix::ludcmp(lu, pivots, parity);
    }

    // Must stay declared before pivots, whose size is read from it during construction.
    CMatrix lu;
    IntArray pivots;
    double parity = 1.0;
};

}  // namespace

// Crout's method in place: U ends up on and above the diagonal, L below it with its diagonal of
// ones implied. indx[j] records the row exchanged with j, and d is 1 or -1 for an even or odd
// number of exchanges.
void CMatrix::ludcmp(CMatrix& a, IntArray& indx, double& d) {
    const int n = a.getCol();
    CVector scale = rowScales(a);
    d = 1.0;
    for (int j = 1; j <= n; ++j) {
        reduceColumn(a, j);
        const int pivot = pivotRow(a, scale, j);
        indx[j] = pivot;
        if (pivot != j) {
            std::swap(a[pivot], a[j]);
            // The scale must follow its row, or later pivot choices would use the wrong factor.
            std::swap(scale[pivot], scale[j]);
            d = -d;
        }
        // Rows (1, 2) and (2, 4) reach this: after the exchange the last pivot is 2 - 0.5 * 4 = 0,
        // and det returns -2e-20.
        if (a[j][j] == 0.0) a[j][j] = kTinyPivot;
        const double reciprocal = 1.0 / a[j][j];
        for (int i = j + 1; i <= n; ++i) a[i][j] *= reciprocal;
    }
}

void CMatrix::lubksb(const CMatrix& a, const IntArray& indx, CVector& b) {
    const int n = a.getCol();
    int firstNonZero = 1;
    for (int i = 1; i <= n; ++i) {
        // Replays the exchanges in the order ludcmp made them. As indx[i] >= i, entries already
        // solved stay put.
        std::swap(b[i], b[indx[i]]);
        for (int k = firstNonZero; k < i; ++k) b[i] -= a[i][k] * b[k];
        // Skips leading zeros, which add nothing to the sums; this shortens the work for the unit
        // vectors of inverse.
        if (firstNonZero == i && b[i] == 0.0) ++firstNonZero;
    }
    // Back substitution runs upward, since row i needs the final b[k] of all later rows.
    for (int i = n; i >= 1; --i) {
        for (int k = i + 1; k <= n; ++k) b[i] -= a[i][k] * b[k];
        b[i] /= a[i][i];
    }
}

bool CMatrix::singular() const {
    requireSquare(*this, "matrix must be square");
    // Tests for a row with no element other than 0 or NaN, the case in which ludcmp ends the
    // process. Dependence between rows is not examined: (1, 2) and (2, 4) give false.
    return std::any_of(begin(), end(),
                       [](const CVector& row) { return largestMagnitude(row) == 0.0; });
}

double CMatrix::det() const {
    requireSquare(*this, "Cannot get determinant for non-square matrix");
    const Factors factors(*this);
    double product = factors.parity;
    for (int i = 1; i <= getRow(); ++i) product *= factors.lu[i][i];
    return product;
}

CMatrix CMatrix::inverse() const {
    requireSquare(*this, "Cannot invert non-square matrix");
    const Factors factors(*this);
    CMatrix columns(getRow(), getRow());
    columns.unit(1.0);
    // Iteration yields rows, so each solved column of the inverse lies in a row until the
    // transpose. One factorisation serves them all.
    for (CVector& column : columns) lubksb(factors.lu, factors.pivots, column);
    return columns.transpose();
}

double CMatrix::trace() const {
    requireSquare(*this, "Cannot calculate trace for non-square matrix");
    return d2v().sum();
}

double CMatrix::sumCol(int j) const {
    double total = 0.0;
    for (const CVector& row : row_) total += row[j];
    return total;
}

double CMatrix::sum() const {
    double total = 0.0;
    for (const CVector& row : row_) {
        for (const double e : row) total += e;
    }
    return total;
}

double CMatrix::chisq() const {
    const double total = sum();
    double statistic = 0.0;
    for (int i = 1; i <= getRow(); ++i) {
        for (int j = 1; j <= getCol(); ++j) {
            // Pearson's expected count under independence. It is a divisor below, so no row or
            // column total may be 0. For rows (10, 20) and (20, 10) it is 30 * 30 / 60 = 15, and
            // the statistic is 4 * 25 / 15 = 6.67.
            const double expected = sumRow(i) * sumCol(j) / total;
            const double excess = row_[i][j] - expected;
            statistic += excess * excess / expected;
        }
    }
    return statistic;
}
