/*
 * Splits a stream into lines of words and turns words into numbers. The words point into the line
 * buffer that next() refills, and fail() reports the line that next() read last. parseNumber
 * judges a word as a whole, while leadingNumber takes what it can from the front.
 */
#include "pedigree/linereader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <utility>

#include "numeric/error.h"

LineReader::LineReader(std::istream& in, std::string source)
    : in_(in), source_(std::move(source)) {}

bool LineReader::next() {
    words_.clear();
    if (!std::getline(in_, line_)) {
        // Plain end of input does not set bad(), so only a real read error stops the run.
        if (in_.bad()) error("Cannot read file [ " + source_ + " ]");
        return false;
    }
    ++number_;

    // The range from tab to carriage return also holds newline, vertical tab and form feed.
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    auto start = std::find_if_not(line_.begin(), line_.end(), isSpace);
    while (start != line_.end()) {
        const auto stop = std::find_if(start, line_.end(), isSpace);
        words_.emplace_back(start, stop);
        start = std::find_if_not(stop, line_.end(), isSpace);
    }
    return true;
}

void LineReader::fail(const std::string& problem) const {
    error(source_ + " line " + std::to_string(number_) + ": " + problem);
}

std::ifstream openInput(const std::string& file) {
    std::ifstream in(file);
    if (!in) error("Cannot read file [ " + file + " ]");
    return in;
}

std::string inQuotes(std::string_view word) {
    return '"' + std::string(word) + '"';
}

template <class Real>
std::optional<Real> parseNumber(std::string_view word) {
    // Keeps out forms that strtod would accept, such as "inf", "nan" and "0x10".
    if (word.empty() || word.find_first_not_of("0123456789+-.eE") != std::string_view::npos) {
        return std::nullopt;
    }
    // A view need not end in a null character, which strtod requires.
    const std::string text(word);
    char* end = nullptr;
    Real value = 0;
    // A float read by way of a double is rounded twice, and can miss by one place.
    if constexpr (std::is_same_v<Real, float>) {
        value = std::strtof(text.c_str(), &end);
    } else {
        value = std::strtod(text.c_str(), &end);
    }
    // Rejects leftovers, as in "1e" or "1-2", and overflow to infinity.
    if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

template std::optional<float> parseNumber(std::string_view);
template std::optional<double> parseNumber(std::string_view);

double leadingNumber(std::string_view word) {
    const double value = std::strtod(std::string(word).c_str(), nullptr);
    return std::isfinite(value) ? value : 0;
}
