#pragma once

// Dense vectors, matrices and tensors of doubles, and the named list types.
//
// All are values that own their elements. Positions count from 1 (`v[i]`, `m[i][j]`) and are
// checked by assertion only. A negative size counts as 0. Operands whose shapes do not fit end the
// run with a message and status 1.

#include <algorithm>
#include <cassert>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

/// A list whose positions count from 1. New entries are zero or empty unless said otherwise.
template <class T>
class OneBasedList {
public:
    OneBasedList() = default;
    explicit OneBasedList(int n, const T& fill = T()) { resize(n, fill); }
    OneBasedList(std::initializer_list<T> entries) : entries_(entries) {}

    int size() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    void resize(int n, const T& fill = T()) { entries_.resize(std::max(n, 0), fill); }
    void push_back(T entry) { entries_.push_back(std::move(entry)); }

    T& operator[](int i) {
        assert(1 <= i && i <= size());
        return entries_[i - 1L];
    }
    const T& operator[](int i) const {
        assert(1 <= i && i <= size());
        return entries_[i - 1L];
    }

    T* data() { return entries_.data(); }
    const T* data() const { return entries_.data(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const OneBasedList&) const = default;

private:
    std::vector<T> entries_;
};

using IntArray = OneBasedList<int>;
using BoolArray = OneBasedList<char>;  ///< flags, 0 or 1
using StringArray = OneBasedList<std::string>;

class CMatrix;
class CRowVector;

/// A vector without orientation. `CVector(3)` is three zeros; `CVector{3}` is the one element 3.
class CVector {
public:
    /// Two zeros, not an empty vector.
    CVector() : element_(2) {}
    explicit CVector(int n) : element_(n) {}
    CVector(std::initializer_list<double> elements) : element_(elements) {}
    CVector(const CVector&) = default;
    CVector(CVector&&) noexcept = default;
    CVector& operator=(const CVector&) = default;
    CVector& operator=(CVector&&) noexcept = default;
    virtual ~CVector() = default;

    /// The number of elements.
    int getCol() const { return element_.size(); }
    /// Drops the elements beyond `n`, or appends zeros.
    void setCol(int n) { element_.resize(n); }

    double& operator[](int i) { return element_[i]; }
    const double& operator[](int i) const { return element_[i]; }
    /// Element 1 is `data()[0]`.
    double* data() { return element_.data(); }
    const double* data() const { return element_.data(); }
    auto begin() { return element_.begin(); }
    auto end() { return element_.end(); }
    auto begin() const { return element_.begin(); }
    auto end() const { return element_.end(); }

    void copy(const CVector& source) { *this = source; }
    /// Becomes the first `n` of `values`, padded with zeros.
    template <class... Numbers>
    void load(int n, Numbers... values) {
        element_ = {static_cast<double>(values)...};
        setCol(n);
    }

    // In place, on every element. `clear` sets zeros and keeps the size.
    void clear();
    void add(double x);
    void subtract(double x) { add(-x); }
    void multiply(double x);
    void power(double p);
    void sqrt();

    [[nodiscard]] double sum() const;
    [[nodiscard]] CVector negate() const;
    /// The square matrix with this vector on its diagonal.
    [[nodiscard]] CMatrix v2d() const;

    bool operator==(const CVector& other) const { return element_ == other.element_; }

    // Element by element, for vectors of one length; `%` multiplies.
    CVector operator+(const CVector& other) const;
    CVector operator-(const CVector& other) const;
    CVector operator%(const CVector& other) const;
    CVector operator/(const CVector& other) const;

    /// Writes "\n[ 1 2 3 ]" on standard output, in the stream's number format.
    void display() const;

private:
    OneBasedList<double> element_;
};

/// What columns and rows share: arithmetic that keeps the orientation `Self`.
template <class Self>
class OrientedVector : public CVector {
public:
    using CVector::CVector;
    OrientedVector() = default;
    explicit OrientedVector(CVector elements) : CVector(std::move(elements)) {}

    Self operator+(const Self& other) const { return Self(CVector::operator+(other)); }
    Self operator-(const Self& other) const { return Self(CVector::operator-(other)); }
    Self operator%(const Self& other) const { return Self(CVector::operator%(other)); }
    Self operator/(const Self& other) const { return Self(CVector::operator/(other)); }
};

// Joins: `a | b` sets b to the right of a, `a || b` sets b below a.

/// An n x 1 vector.
class CColVector : public OrientedVector<CColVector> {
public:
    using OrientedVector::OrientedVector;
    CColVector() = default;
    explicit CColVector(CVector elements) : OrientedVector(std::move(elements)) {}
    /// Takes the elements of a vector of any orientation.
    CColVector& operator=(const CVector& source) {
        copy(source);
        return *this;
    }

    [[nodiscard]] CRowVector transpose() const;
    /// The outer product, for vectors of one length only.
    CMatrix operator*(const CRowVector& row) const;
    CMatrix operator|(const CColVector& right) const;
    CMatrix operator|(const CMatrix& right) const;
    CColVector operator||(const CColVector& below) const;

    /// Writes "\n[ 1 ]\n[ 2 ]" on standard output.
    void display() const;
};

/// A 1 x n vector.
class CRowVector : public OrientedVector<CRowVector> {
public:
    using OrientedVector::OrientedVector;
    CRowVector() = default;
    explicit CRowVector(CVector elements) : OrientedVector(std::move(elements)) {}
    /// Takes the elements of a vector of any orientation.
    CRowVector& operator=(const CVector& source) {
        copy(source);
        return *this;
    }

    [[nodiscard]] CColVector transpose() const;
    /// The dot product.
    double operator*(const CColVector& column) const;
    CRowVector operator*(const CMatrix& matrix) const;
    CRowVector operator|(const CRowVector& right) const;
    CMatrix operator||(const CRowVector& below) const;
    CMatrix operator||(const CMatrix& below) const;
};

/// A matrix held as rows of one length; without rows it has no columns either.
class CMatrix {
public:
    /// 2 x 2 zeros, not an empty matrix.
    CMatrix() : CMatrix(2, 2) {}
    CMatrix(int rows, int columns) : row_(rows, CVector(columns)) {}
    /// 1 x 1, holding `value`.
    explicit CMatrix(double value) : row_(1, CVector{value}) {}
    /// From rows of one length: `CMatrix{{1, 2}, {3, 4}}`.
    CMatrix(std::initializer_list<std::initializer_list<double>> rows);
    /// Becomes 1 x 1.
    CMatrix& operator=(double value) { return *this = CMatrix(value); }

    int getRow() const { return row_.size(); }
    int getCol() const { return row_.empty() ? 0 : row_[1].getCol(); }
    /// Drops rows or appends rows of zeros, and gives every row the width of row 1. A matrix that
    /// had no rows gets 2 columns, so set the rows first and the columns second.
    void setRow(int n);
    void setCol(int n);

    CVector& operator[](int i) { return row_[i]; }
    const CVector& operator[](int i) const { return row_[i]; }
    // Over the rows.
    auto begin() { return row_.begin(); }
    auto end() { return row_.end(); }
    auto begin() const { return row_.begin(); }
    auto end() const { return row_.end(); }

    void copy(const CMatrix& source) { *this = source; }
    /// Fills the present shape row by row from `values`, padded with zeros.
    template <class... Numbers>
    void load(int /*unread*/, Numbers... values) {
        fillByRows({static_cast<double>(values)...});
    }
    /// Becomes the whole of a table without a header line (see CData::import). A file without
    /// numbers is fatal.
    void import(const std::string& file);

    // In place, on every element. `clear` sets zeros and keeps the shape.
    void clear();
    void add(double x);
    void subtract(double x) { add(-x); }
    void multiply(double x);
    void negate();
    /// Sets the diagonal to `value` and leaves the other elements.
    void unit(double value);

    /// A negated copy: a constant matrix cannot be negated in place.
    [[nodiscard]] CMatrix negate() const;
    [[nodiscard]] CMatrix transpose() const;
    /// The diagonal, of a matrix with at least as many columns as rows.
    [[nodiscard]] CVector d2v() const;

    bool operator==(const CMatrix&) const = default;
    CMatrix operator+(const CMatrix& other) const;
    CMatrix operator-(const CMatrix& other) const;
    CMatrix operator*(const CMatrix& other) const;
    CColVector operator*(const CColVector& column) const;
    /// The Kronecker product.
    CMatrix operator&(const CMatrix& other) const;
    CMatrix operator|(const CMatrix& right) const;
    CMatrix operator|(const CColVector& right) const;
    CMatrix operator||(const CMatrix& below) const;
    CMatrix operator||(const CRowVector& below) const;

    /// Writes each row as CVector::display does.
    void display() const;

    /// Replaces the square matrix `a` by its LU factors (Crout's method, partial pivoting on rows
    /// scaled to a largest element of 1). `indx[j]` receives the row exchanged with row j, and `d`
    /// the sign of the permutation. A row of zeros is fatal; a zero pivot becomes 1e-20.
    static void ludcmp(CMatrix& a, IntArray& indx, double& d);
    /// Replaces `b` by the solution of A x = b, given what `ludcmp` made of A.
    static void lubksb(const CMatrix& a, const IntArray& indx, CVector& b);

    // For square matrices; any other is fatal.

    /// Whether some row is all zeros, which is when `det` and `inverse` are fatal. This is not a
    /// test of rank: other singular matrices show as a tiny `det` and a huge `inverse`.
    [[nodiscard]] bool singular() const;
    [[nodiscard]] double det() const;
    [[nodiscard]] CMatrix inverse() const;
    [[nodiscard]] double trace() const;

    [[nodiscard]] double sumRow(int i) const { return row_[i].sum(); }
    [[nodiscard]] double sumCol(int j) const;
    [[nodiscard]] double sum() const;
    /// Pearson's statistic for a table of counts; NaN if a row or column sums to 0.
    [[nodiscard]] double chisq() const;

private:
    void fillByRows(std::initializer_list<double> values);

    OneBasedList<CVector> row_;
};

/// A stack of matrices of one shape: `t[layer][i][j]`.
class CTensor {
public:
    CTensor() : CTensor(2, 2, 2) {}
    CTensor(int layers, int rows, int columns) : matrix_(layers, CMatrix(rows, columns)) {}

    int getDep() const { return matrix_.size(); }
    int getRow() const { return matrix_.empty() ? 0 : matrix_[1].getRow(); }
    int getCol() const { return matrix_.empty() ? 0 : matrix_[1].getCol(); }
    /// Drops layers or appends layers of zeros, 2 x 2 if there were none.
    void setDep(int n);
    void setRow(int n);
    void setCol(int n);
    /// Sets zeros and keeps the shape.
    void clear();

    CMatrix& operator[](int k) { return matrix_[k]; }
    const CMatrix& operator[](int k) const { return matrix_[k]; }

private:
    OneBasedList<CMatrix> matrix_;
};
