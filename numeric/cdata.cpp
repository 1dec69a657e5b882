/*
 * Reads delimited text into a CData table and writes it back. Importing loads the whole text, cuts
 * it into words that are views of that text, and converts them row by row; the table is replaced
 * only once all lines are known to have the same length. Writing builds the complete text in
 * memory before it goes to the file. Matrix, names and inclusion flags must keep matching sizes,
 * which setInd and setVar see to.
 */
#include "numeric/cdata.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string_view>
#include <vector>

#include "numeric/error.h"

namespace {

constexpr int kSignificantDigits = 6;
// "%g" with 6 digits writes 999999 in full but 1000000 as 1e+06, so the integer shortcut in
// appendNumber has to stop here.
constexpr double kFirstInExponentForm = 1e6;

/// All that is left in the stream, with CR LF turned into LF.
std::string readText(std::istream& in, const std::string& name) {
    constexpr std::size_t kBlock = 1 << 16;
    std::string text;
    // Each pass adds room for a block and then cuts the text back to what arrived. A stream that
    // failed to open skips the loop and gives an empty text; only a read error, which sets badbit,
    // is fatal.
    while (in) {
        const std::size_t held = text.size();
        text.resize(held + kBlock);
        in.read(&text[held], kBlock);
        text.resize(held + in.gcount());
    }
    if (in.bad()) error("Cannot read " + name);

    // Nothing before the first CR has to move, and a text without one is left as it is.
    std::size_t kept = std::min(text.find('\r'), text.size());
    for (std::size_t i = kept; i < text.size(); ++i) {
        // Looking one past the last character is allowed: a std::string has a null there. A CR
        // without an LF after it is kept. Since `kept` never passes i, the characters still to be
        // read are not overwritten.
        if (text[i] != '\r' || text[i + 1] != '\n') text[kept++] = text[i];
    }
    text.resize(kept);
    return text;
}

/// Whether the whole of `word` is a number of this type, in its plainest form.
template <class Number>
bool readsAs(std::string_view word, Number& number) {
    // from_chars stops at the first character it cannot use, so "12abc" fails the test for the
    // end. A value out of range fails by its error code.
    const char* const end = word.data() + word.size();
    const auto [stop, failure] = std::from_chars(word.data(), end, number);
    return stop == end && failure == std::errc();
}

/// What `atof` gives, several times sooner for the usual words.
double toNumber(std::string_view word) {
    // "2" is settled here, "-1" and "0.5" on the next line. Words such as "+5", "0x1F" or "." are
    // left to atof, which needs a copy because a view does not end in a null.
    if (unsigned whole = 0; readsAs(word, whole)) return whole;
    if (double real = 0.0; readsAs(word, real)) return real;
    return std::atof(std::string(word).c_str());
}

/// Appends what "%g" gives, several times sooner for allele codes and row numbers.
void appendNumber(std::string& text, double x) {
    std::array<char, sizeof "-1.23456e-308"> digits{};
    char* const first = digits.data();
    char* const last = first + digits.size();
    // The order matters: the range is checked before the cast, which is undefined for values that
    // do not fit an int. Negative numbers, including -0.0, which "%g" writes as "-0", take the
    // general way, as does NaN, which fails the comparison.
    const bool whole = !std::signbit(x) && x < kFirstInExponentForm && static_cast<int>(x) == x;
    const char* const end =
        whole ? std::to_chars(first, last, static_cast<int>(x)).ptr
              : std::to_chars(first, last, x, std::chars_format::general, kSignificantDigits).ptr;
    for (const char* digit = first; digit != end; ++digit) text += *digit;
}

// A lookup table, so that testing a character costs the same however many members there are.
// Characters are taken as unsigned, since a negative char would index outside the array.
class CharacterSet {
public:
    explicit CharacterSet(std::string_view members) {
        for (const unsigned char c : members) holds_[c] = true;
    }
    bool holds(unsigned char c) const { return holds_[c]; }

private:
    std::array<bool, UCHAR_MAX + 1> holds_{};
};

/// Cuts text into lines of words.
class LineSplitter {
public:
    LineSplitter(std::string_view text, const std::string& delimiters, const std::string& lineEnds)
        : text_(text),
          delimiters_(delimiters),
          separators_(delimiters + lineEnds),
          lineEnds_(lineEnds) {}

    /// Gives the words of the next line that has any; false at the end of the text.
    bool next(std::vector<std::string_view>& words) {
        // The words are views, so the text must outlive them. "1 2\n\n3" gives {1, 2} and then
        // {3}: a line end counts only once the line has a word, which is how blank lines are
        // skipped.
        words.clear();
        while (!text_.empty()) {
            if (!separators_.holds(text_.front())) {
                words.push_back(takeWord());
                continue;
            }
            const bool endsLine = lineEnds_.holds(text_.front());
            text_.remove_prefix(1);
            if (endsLine && !words.empty()) break;
        }
        return !words.empty();
    }

private:
    /// Takes the delimiter after the word too, even if it could also end a line.
    std::string_view takeWord() {
        // Starts at 1 because next() has already found that the first character is no separator.
        std::size_t length = 1;
        while (length < text_.size() && !separators_.holds(text_[length])) ++length;
        const std::string_view word = text_.substr(0, length);
        text_.remove_prefix(length);
        if (!text_.empty() && delimiters_.holds(text_.front())) text_.remove_prefix(1);
        return word;
    }

    std::string_view text_;
    CharacterSet delimiters_;
    CharacterSet separators_;
    CharacterSet lineEnds_;
};

struct Table {
    // Views of the text that was parsed, valid only as long as it is.
    std::vector<std::string_view> names;
    std::vector<CVector> rows;
    std::size_t width = 0;
    bool ragged = false;
};

/// Says "ERROR" at every line whose length differs from that of the line before.
Table parse(LineSplitter lines, bool header) {
    Table table;
    // The width is updated after each line, so it holds the length of the line before, or 0 at the
    // first. The line of names counts too. Lengths 3, 4, 4 give one "ERROR"; 3, 4, 3 give two.
    for (std::vector<std::string_view> words; lines.next(words); table.width = words.size()) {
        const bool first = table.width == 0;
        if (!first && words.size() != table.width) {
            std::cout << "\nERROR\n";
            table.ragged = true;
        }
        if (first && header) {
            table.names = words;
        } else {
            CVector& row = table.rows.emplace_back(static_cast<int>(words.size()));
            std::transform(words.begin(), words.end(), row.begin(), toNumber);
        }
    }
    return table;
}

}  // namespace

CData::CData(int individuals, int variables)
    : ind_(individuals, variables), indIncluded_(individuals) {
    setVar(variables);
}

void CData::setInd(int n) {
    ind_.setRow(n);
    indIncluded_.resize(n);
    // Changing the number of rows can change the number of columns, as when a table had no
    // individuals, so the names and flags are sized again.
    setVar(getVar());
}

void CData::setVar(int n) {
    ind_.setCol(n);
    varName.resize(n);
    varIncluded_.resize(n);
}

CColVector CData::extractVar(int j) const {
    CColVector column(getInd());
    for (int i = 1; i <= getInd(); ++i) column[i] = ind_[i][j];
    return column;
}

// Packs the values at the front of a column of full length, then cuts it to the number found.
CColVector CData::extractVarIf(int j) const {
    CColVector column(getInd());
    int count = 0;
    for (int i = 1; i <= getInd(); ++i) {
        if (indIncluded_[i]) column[++count] = ind_[i][j];
    }
    column.setCol(count);
    return column;
}

CMatrix CData::extractMatrix(int i1, int j1, int i2, int j2) const {
    if (i2 < i1 || j2 < j1) error("Matrix not properly specified");
    // Both ends are included: individuals 2 to 4 make 3 rows, and individual 2 becomes row 1.
    CMatrix block(i2 - i1 + 1, j2 - j1 + 1);
    for (int i = i1; i <= i2; ++i) {
        for (int j = j1; j <= j2; ++j) block[i - i1 + 1][j - j1 + 1] = ind_[i][j];
    }
    return block;
}

void CData::import(const std::string& file) {
    // Binary mode leaves the line ends to readText, whatever the platform does with them.
    std::ifstream in(file, std::ios::binary);
    import(in, file);
}

void CData::import(std::istream& in, const std::string& name) {
    // Must stay alive until the names are copied below, because table.names points into it.
    const std::string text = readText(in, name);
    Table table = parse(LineSplitter(text, delimiters, lineEnds), header);
    if (table.ragged) error(name + " contains unequal lines.");

    // Starts without columns because each parsed row brings its own width. This is why unequal
    // lines have to be refused first.
    ind_ = CMatrix(static_cast<int>(table.rows.size()), 0);
    std::move(table.rows.begin(), table.rows.end(), ind_.begin());
    setInd(getInd());  // brings the flags and names to the new sizes
    if (header) std::copy_n(table.names.begin(), getVar(), varName.begin());
}

std::string CData::asText() const {
    std::string text;
    if (header) {
        for (int j = 1; j <= getVar(); ++j) text += '\t' + varName[j];
        text += '\n';
    }
    for (int i = 1; i <= getInd(); ++i) {
        for (int j = 1; j <= getVar(); ++j) {
            // The line end is added outside this loop, so an excluded individual still takes up a
            // line and the later ones keep their places.
            if (!indIncluded_[i] || !varIncluded_[j]) continue;
            text += '\t';
            appendNumber(text, ind_[i][j]);
        }
        text += '\n';
    }
    return text;
}

void CData::write(const std::string& file) const {
    std::ofstream out(file);
    out << asText();
    // Closing flushes the buffer, so a failure that shows only then, such as a full disk, is
    // caught by the test below. A file that could not be opened is caught there too.
    out.close();
    if (!out) error("Cannot write " + file);
}

void CData::display() const {
    std::cout << "\tF";
    for (int j = 1; j <= getVar(); ++j) std::cout << '\t' << varName[j];
    for (int i = 1; i <= getInd(); ++i) {
        std::cout << "\nInd " << i << '\t' << (indIncluded_[i] ? "" : "X");
        for (const double x : ind_[i]) std::cout << '\t' << x;
    }
    std::cout << '\n';
}

// Here, so that the matrices need not know of the table.
void CMatrix::import(const std::string& file) {
    CData table;
    // Uses the default delimiters and no line of names. An empty table is fatal here, because
    // extractMatrix then gets the range 1 to 0.
    table.import(file);
    *this = table.extractMatrix(1, 1, table.getInd(), table.getVar());
}
