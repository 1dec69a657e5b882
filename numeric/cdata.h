#pragma once

#include <iosfwd>
#include <string>

#include "numeric/cmatrix.h"

/// A table of numbers, individuals by variables (`table[i][j]`, both from 1), that is read from and
/// written as delimited text. Every individual and variable has a flag that says whether it is
/// included; new ones are excluded. A table without individuals has no variables either.
class CData {
public:
    static inline const std::string missing = ".";

    CData() = default;
    CData(int individuals, int variables);

    int getInd() const { return ind_.getRow(); }
    int getVar() const { return ind_.getCol(); }
    /// Drops individuals or appends zeros. A table that had no individuals gets 2 variables, so set
    /// the individuals first and the variables second.
    void setInd(int n);
    void setVar(int n);

    CVector& operator[](int i) { return ind_[i]; }
    const CVector& operator[](int i) const { return ind_[i]; }

    void include(int i) { indIncluded_[i] = 1; }
    void exclude(int i) { indIncluded_[i] = 0; }
    void include_var(int j) { varIncluded_[j] = 1; }
    void exclude_var(int j) { varIncluded_[j] = 0; }
    void include_all() { indIncluded_ = BoolArray(indIncluded_.size(), 1); }
    void exclude_all() { indIncluded_ = BoolArray(indIncluded_.size(), 0); }
    void include_all_var() { varIncluded_ = BoolArray(varIncluded_.size(), 1); }
    void exclude_all_var() { varIncluded_ = BoolArray(varIncluded_.size(), 0); }

    [[nodiscard]] CColVector extractVar(int j) const;
    /// Variable j of the included individuals. The other extractions ignore the flags.
    [[nodiscard]] CColVector extractVarIf(int j) const;
    [[nodiscard]] CRowVector extractInd(int i) const { return CRowVector(ind_[i]); }
    /// Individuals i1 to i2 by variables j1 to j2. An empty range is fatal.
    [[nodiscard]] CMatrix extractMatrix(int i1, int j1, int i2, int j2) const;

    /// Reads a line for each individual, after a line of names if `header` is set. A run of
    /// delimiters is one separator, blank lines are skipped, CR LF counts as LF, and each word is
    /// read as by `atof` (so one that is no number is 0). Lines of unequal length are fatal; a file
    /// that is empty or cannot be opened gives an empty table.
    void import(const std::string& file);
    /// The same from a stream; `name` is for messages.
    void import(std::istream& in, const std::string& name);
    /// Creates or overwrites `file`: all names if `header` is set, then a line for each individual,
    /// empty for an excluded one, with a tab before the value of each included variable. Values
    /// keep 6 significant digits. Failure to write is fatal.
    void write(const std::string& file) const;
    /// Lists the table on standard output, with an X at each excluded individual.
    void display() const;

    bool header = false;  ///< whether the text starts with a line of variable names
    std::string delimiters = " ,\t";
    std::string lineEnds = "\n";
    StringArray varName;

private:
    std::string asText() const;

    CMatrix ind_ = CMatrix(0, 0);
    BoolArray indIncluded_;
    BoolArray varIncluded_;
};
