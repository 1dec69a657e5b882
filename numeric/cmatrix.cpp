/*
 * Carries out the arithmetic, joins and resizing of one-based vectors, matrices and tensors. A
 * matrix is a list of row vectors, so many matrix operations run a vector operation on each row,
 * and a tensor passes its resizing and clearing on to its layers. Column and row vectors reach the
 * matrix code by becoming n x 1 or 1 x n matrices first. Where two operands must fit, their shapes
 * are compared before elements are read, because the loops take their bounds from one operand.
 */
#include "numeric/cmatrix.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <numeric>

#include "numeric/error.h"
#include "numeric/sequences.h"

namespace {

void requireEqual(int a, int b, const char* message) {
    if (a != b) error(message);
}

/// The products of a matrix stop with a message of their own, without the prefix of `error`.
void requireConformable(int columnsOfLeft, int rowsOfRight) {
    if (columnsOfLeft == rowsOfRight) return;
    std::cout << "\nMatrices not conformable!\n" << std::flush;
    std::exit(EXIT_FAILURE);
}

// The left operand arrives by value and its storage becomes the result. The length check has to
// come first, since std::transform runs over the length of `a` and would read past the end of a
// shorter `b`.
template <class Operation>
CVector elementwise(CVector a, const CVector& b, Operation operation, const char* message) {
    requireEqual(a.getCol(), b.getCol(), message);
    std::transform(a.begin(), a.end(), b.begin(), a.begin(), operation);
    return a;
}

template <class Operation>
CMatrix elementwise(CMatrix a, const CMatrix& b, Operation operation, const char* message) {
    requireEqual(a.getRow(), b.getRow(), message);
    for (int i = 1; i <= a.getRow(); ++i) {
        // The row is moved out and its result moved back, so no elements are copied. Unequal
        // widths are caught here, by the length check of the vector overload.
        a[i] = elementwise(std::move(a[i]), b[i], operation, message);
    }
    return a;
}

// Adds up the matrix's rows, each weighted by one element of `row`. {1, 2} times {{3, 4}, {5, 6}}
// gives {3, 4} after the first row and {13, 16} after the second. The caller must have checked
// that `row` has one element per matrix row.
CVector rowTimes(const CVector& row, const CMatrix& matrix) {
    CVector product(matrix.getCol());
    for (int k = 1; k <= matrix.getRow(); ++k) {
        for (int j = 1; j <= product.getCol(); ++j) product[j] += row[k] * matrix[k][j];
    }
    return product;
}

CVector concatenated(const CVector& first, const CVector& second) {
    CVector both(first.getCol() + second.getCol());
    std::copy(second.begin(), second.end(), std::copy(first.begin(), first.end(), both.begin()));
    return both;
}

CMatrix asRow(const CVector& vector) {
    // The width 0 is a placeholder: the assignment below replaces the row, length included.
    CMatrix matrix(1, 0);
    matrix[1] = vector;
    return matrix;
}

CMatrix asColumn(const CVector& vector) {
    return asRow(vector).transpose();
}

CMatrix sideBySide(CMatrix left, const CMatrix& right, const char* message) {
    requireEqual(left.getRow(), right.getRow(), message);
    for (int i = 1; i <= left.getRow(); ++i) left[i] = concatenated(left[i], right[i]);
    return left;
}

CMatrix stacked(const CMatrix& above, const CMatrix& below, const char* message) {
    // A matrix without rows reports 0 columns, so it cannot serve as the start for collecting rows
    // of some other width.
    requireEqual(above.getCol(), below.getCol(), message);
    CMatrix both(above.getRow() + below.getRow(), 0);
    std::copy(below.begin(), below.end(), std::copy(above.begin(), above.end(), both.begin()));
    return both;
}

constexpr const char* kVectorProductMisfit = "Vectors not conformable for multiplication.";

}  // namespace

// CVector

void CVector::clear() {
    std::fill(begin(), end(), 0.0);
}

void CVector::add(double x) {
    for (double& e : element_) e += x;
}

void CVector::multiply(double x) {
    for (double& e : element_) e *= x;
}

void CVector::power(double p) {
    for (double& e : element_) e = std::pow(e, p);
}

void CVector::sqrt() {
    for (double& e : element_) e = std::sqrt(e);
}

double CVector::sum() const {
    // The 0.0 makes the running sum a double; a plain 0 would cut it to an int at each step.
    return std::accumulate(begin(), end(), 0.0);
}

CVector CVector::negate() const {
    CVector negated = *this;
    negated.multiply(-1.0);
    return negated;
}

CMatrix CVector::v2d() const {
    CMatrix diagonal(getCol(), getCol());
    for (int i = 1; i <= getCol(); ++i) diagonal[i][i] = element_[i];
    return diagonal;
}

CVector CVector::operator+(const CVector& other) const {
    return elementwise(*this, other, std::plus(), "Vectors not conformable for addition");
}

CVector CVector::operator-(const CVector& other) const {
    return elementwise(*this, other, std::minus(), "Vectors not conformable for subtraction");
}

CVector CVector::operator%(const CVector& other) const {
    return elementwise(*this, other, std::multiplies(),
                       "Vectors not conformable for element multiplication");
}

CVector CVector::operator/(const CVector& other) const {
    return elementwise(*this, other, std::divides(),
                       "Vectors not conformable for element division");
}

void CVector::display() const {
    std::cout << "\n[ ";
    for (const double e : element_) std::cout << e << ' ';
    std::cout << ']';
}

// CColVector

CRowVector CColVector::transpose() const {
    return CRowVector(*this);
}

CMatrix CColVector::operator*(const CRowVector& row) const {
    requireEqual(getCol(), row.getCol(), kVectorProductMisfit);
    // The Kronecker product of an n x 1 and a 1 x n matrix is the outer product: {1, 2} by {3, 4}
    // gives {{3, 4}, {6, 8}}.
    return asColumn(*this) & asRow(row);
}

CMatrix CColVector::operator|(const CColVector& right) const {
    return sideBySide(asColumn(*this), asColumn(right),
                      "ColVectors must have same # of cols for | adhesion.");
}

CMatrix CColVector::operator|(const CMatrix& right) const {
    return sideBySide(asColumn(*this), right,
                      "ColVector must have same # of elements as rows in Matrix for | adhesion.");
}

CColVector CColVector::operator||(const CColVector& below) const {
    return CColVector(concatenated(*this, below));
}

void CColVector::display() const {
    asColumn(*this).display();
}

// CRowVector

CColVector CRowVector::transpose() const {
    return CColVector(*this);
}

double CRowVector::operator*(const CColVector& column) const {
    requireEqual(getCol(), column.getCol(), kVectorProductMisfit);
    return dot(*this, column);
}

CRowVector CRowVector::operator*(const CMatrix& matrix) const {
    requireEqual(getCol(), matrix.getRow(),
                 "Vector and matrix not conformable for multiplication.");
    return CRowVector(rowTimes(*this, matrix));
}

CRowVector CRowVector::operator|(const CRowVector& right) const {
    return CRowVector(concatenated(*this, right));
}

CMatrix CRowVector::operator||(const CRowVector& below) const {
    return stacked(asRow(*this), asRow(below),
                   "RowVectors must have same # of rows for || adhesion.");
}

CMatrix CRowVector::operator||(const CMatrix& below) const {
    return stacked(asRow(*this), below,
                   "RowVector must have same # of elements as cols in Matrix for || adhesion.");
}

// CMatrix

CMatrix::CMatrix(std::initializer_list<std::initializer_list<double>> rows) {
    for (const auto& row : rows) {
        assert(row.size() == rows.begin()->size());
        // The inner list converts through CVector's list constructor, so the row {3} is the one
        // element 3 and not three zeros.
        row_.push_back(row);
    }
}

void CMatrix::setRow(int n) {
    row_.resize(n);
    // Appended rows start as default vectors of two zeros and must be brought to the width of row
    // 1: a 2 x 5 matrix grown to 3 rows gets a row of 2, lengthened here to 5.
    setCol(getCol());
}

void CMatrix::setCol(int n) {
    for (CVector& row : row_) row.setCol(n);
}

void CMatrix::fillByRows(std::initializer_list<double> values) {
    const double* next = values.begin();
    for (CVector& row : row_) {
        // Surplus values are ignored and missing ones read as zero: {1, 2, 3} in a 2 x 2 matrix
        // gives {{1, 2}, {3, 0}}.
        for (double& e : row) e = next == values.end() ? 0.0 : *next++;
    }
}

void CMatrix::clear() {
    for (CVector& row : row_) row.clear();
}

void CMatrix::add(double x) {
    for (CVector& row : row_) row.add(x);
}

void CMatrix::multiply(double x) {
    for (CVector& row : row_) row.multiply(x);
}

void CMatrix::negate() {
    multiply(-1.0);
}

void CMatrix::unit(double value) {
    for (int i = 1; i <= std::min(getRow(), getCol()); ++i) row_[i][i] = value;
}

CMatrix CMatrix::negate() const {
    CMatrix negated = *this;
    // Picks the in-place overload because `negated` is not const; on a const object this would
    // call the present function again without end.
    negated.negate();
    return negated;
}

// A matrix with rows but no columns becomes one without rows, so transposing twice does not
// restore its row count.
CMatrix CMatrix::transpose() const {
    CMatrix transposed(getCol(), getRow());
    for (int i = 1; i <= getRow(); ++i) {
        for (int j = 1; j <= getCol(); ++j) transposed[j][i] = row_[i][j];
    }
    return transposed;
}

CVector CMatrix::d2v() const {
    CVector diagonal(getRow());
    for (int i = 1; i <= getRow(); ++i) diagonal[i] = row_[i][i];
    return diagonal;
}

CMatrix CMatrix::operator+(const CMatrix& other) const {
    return elementwise(*this, other, std::plus(), "Matrices not conformable for addition");
}

CMatrix CMatrix::operator-(const CMatrix& other) const {
    return elementwise(*this, other, std::minus(), "Matrices not conformable for subtraction");
}

CMatrix CMatrix::operator*(const CMatrix& other) const {
    requireConformable(getCol(), other.getRow());
    CMatrix product(getRow(), 0);
    for (int i = 1; i <= getRow(); ++i) product[i] = rowTimes(row_[i], other);
    return product;
}

CColVector CMatrix::operator*(const CColVector& column) const {
    requireConformable(getCol(), column.getCol());
    CColVector product(getRow());
    for (int i = 1; i <= getRow(); ++i) product[i] = dot(row_[i], column);
    return product;
}

// Takes any two shapes. Each pair of a row of A and a row of B fills one row of the product, with
// B's rows changing fastest, so the product consists of copies of B scaled by the elements of A.
// {{1, 2}} & {{3}, {4}} gives {{3, 6}, {4, 8}}.
CMatrix CMatrix::operator&(const CMatrix& other) const {
    CMatrix product(getRow() * other.getRow(), getCol() * other.getCol());
    auto productRow = product.begin();
    for (const CVector& rowOfA : row_) {
        for (const CVector& rowOfB : other) {
            auto next = (productRow++)->begin();
            for (const double a : rowOfA) {
                for (const double b : rowOfB) *next++ = a * b;
            }
        }
    }
    return product;
}

CMatrix CMatrix::operator|(const CMatrix& right) const {
    return sideBySide(*this, right, "Matrices must have same # of rows for | adhesion.");
}

CMatrix CMatrix::operator|(const CColVector& right) const {
    return *this | asColumn(right);
}

CMatrix CMatrix::operator||(const CMatrix& below) const {
    return stacked(*this, below, "Matrices must have same # of cols for || adhesion.");
}

CMatrix CMatrix::operator||(const CRowVector& below) const {
    return *this || asRow(below);
}

void CMatrix::display() const {
    for (const CVector& row : row_) row.display();
}

// CTensor

void CTensor::setDep(int n) {
    // The fill is built from the shape before the resize. Going down to 0 layers loses that shape,
    // and layers added later are 2 x 2.
    matrix_.resize(n, matrix_.empty() ? CMatrix() : CMatrix(getRow(), getCol()));
}

// Without layers this does nothing, and neither does `setCol`, so call `setDep` first.
void CTensor::setRow(int n) {
    for (CMatrix& layer : matrix_) layer.setRow(n);
}

void CTensor::setCol(int n) {
    for (CMatrix& layer : matrix_) layer.setCol(n);
}

void CTensor::clear() {
    for (CMatrix& layer : matrix_) layer.clear();
}
