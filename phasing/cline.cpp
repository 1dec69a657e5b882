/*
 * Picks flags and arguments out of a shared list of words by emptying each word it uses, so that
 * what is still non-empty at the end was not recognised. The order of calls matters: get_arg takes
 * the first word without a leading dash, so flags that expect a value must be asked for before it.
 * Searches start at word 1, past the program's name.
 */
#include "phasing/cline.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <utility>

namespace phasing {
namespace {

struct Match {
    int position;
    bool negated;
    std::string value;
};

bool is_argument(const std::string& word) {
    return !word.empty() && word.front() != '-';
}

std::optional<Match> take_flag(Words& words, std::string_view name) {
    for (int position = 1; position < std::ssize(words); ++position) {
        std::string_view rest = words[position];
        if (!rest.starts_with('-')) continue;
        const bool negated = rest.starts_with("-no");
        rest.remove_prefix(negated ? 3 : 1);
        // The name need only be a prefix, and the rest of the word is the value: asking for "n"
        // would also take "-nf", with value "f". A longer name must therefore be looked up before
        // its own prefix.
        if (!rest.starts_with(name)) continue;
        Match match{position, negated, std::string(rest.substr(name.size()))};
        words[position].clear();
        return match;
    }
    return std::nullopt;
}

int store(const Match& match, bool* destination) {
    // An empty value counts as on, and "no" flips the outcome, so "-nox-" turns switch x on.
    if (!match.value.empty() && match.value != "+" && match.value != "-") return kBadFlag;
    *destination = (match.value != "-") != match.negated;
    return match.position;
}

int store(const Match& match, std::string* destination) {
    *destination = match.value;
    return match.position;
}

template <class Number>
int store(const Match& match, Number* destination) {
    // "12:34" stores 12 and returns 2, the length of "12".
    const std::string text = match.value.substr(0, match.value.find(':'));
    char* end = nullptr;
    if constexpr (std::is_integral_v<Number>) {
        errno = 0;
        const long value = std::strtol(text.c_str(), &end, 10);
        if (end == text.c_str() || errno != 0 || !std::in_range<Number>(value)) return kBadFlag;
        *destination = static_cast<Number>(value);
    } else {
        const double value = std::strtod(text.c_str(), &end);
        // A NaN fails this comparison, just as an infinity does.
        const bool fits = std::abs(value) <= std::numeric_limits<Number>::max();
        if (end == text.c_str() || !fits) return kBadFlag;
        *destination = static_cast<Number>(value);
    }
    return static_cast<int>(text.size());
}

}  // namespace

int get_flag(Words& words, std::string_view name, Destination destination) {
    std::optional<Match> match = name.empty() ? std::nullopt : take_flag(words, name);
    if (!match) return 0;
    if (!std::holds_alternative<bool*>(destination)) {
        if (match->negated) return kBadFlag;
        const int next = match->position + 1;
        if (match->value.empty() && next < std::ssize(words) && is_argument(words[next])) {
            // Emptying the next word keeps get_arg from taking it as an argument.
            match->value = std::exchange(words[next], {});
        }
    }
    return std::visit([&](auto* target) { return store(*match, target); }, destination);
}

int get_arg(Words& words, std::string& destination) {
    destination.clear();
    for (int position = 1; position < std::ssize(words); ++position) {
        if (!is_argument(words[position])) continue;
        const std::string word = std::exchange(words[position], {});
        if (word == ".") return 0;
        destination = word;
        return position;
    }
    return 0;
}

std::optional<std::string> unrec(const Words& words) {
    for (int position = 1; position < std::ssize(words); ++position) {
        if (!words[position].empty()) return words[position];
    }
    return std::nullopt;
}

}  // namespace phasing
