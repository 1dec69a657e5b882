#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Reads text a line at a time, splits each line at white space (which includes a carriage
/// return), and knows where it is when the input turns out to be bad. Lines have no length limit.
class LineReader {
public:
    /// `source` is what messages call the input. `in` must outlive the reader.
    LineReader(std::istream& in, std::string source);

    /// Moves to the next line, blank or not; false at the end. A read error is fatal.
    bool next();
    /// The words of the current line, valid until the next call of next().
    [[nodiscard]] const std::vector<std::string_view>& words() const { return words_; }
    /// Stops the run with `problem`, preceded by the source and the line number.
    [[noreturn]] void fail(const std::string& problem) const;

private:
    std::istream& in_;
    std::string source_;
    long number_ = 0;
    std::string line_;
    std::vector<std::string_view> words_;
};

/// Fatal if the file cannot be opened.
[[nodiscard]] std::ifstream openInput(const std::string& file);

/// `word` between double quotes, as messages show what they found.
[[nodiscard]] std::string inQuotes(std::string_view word);

/// The value of a word that is, from end to end, a decimal number within the range of Real
/// (float or double): "-9", "+.5" and "1e-3", but not "NA", "inf" or "1,5".
template <class Real>
[[nodiscard]] std::optional<Real> parseNumber(std::string_view word);

/// The number that `word` begins with; 0 if it begins with no finite one.
[[nodiscard]] double leadingNumber(std::string_view word);
