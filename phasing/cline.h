#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace phasing {

/// The words of a command line, the program's name first. A word that has been consumed is empty.
using Words = std::vector<std::string>;

/// Where a flag's value goes. A `bool` makes the flag a switch.
using Destination = std::variant<bool*, int*, float*, double*, std::string*, long*>;

inline constexpr int kBadFlag = -1;

/// Consumes the first word that begins with "-name" or "-noname", and stores its value.
///
/// A switch may be followed by "+" (on) or "-" (off), and "no" reverses it. Any other flag takes
/// the rest of its word or else the next word, unless that begins with "-". A number is read from
/// the leading part of the value, and must be finite and fit its type.
///
/// Returns 0 if the flag is absent, and kBadFlag, with the destination unchanged, if it is
/// malformed. Otherwise the result is positive: for a number the length of its text up to the
/// first ":", for the others the position of the word.
int get_flag(Words& words, std::string_view name, Destination destination);

/// Consumes the first word that does not begin with "-" and returns its position. If there is
/// none, or it is the placeholder ".", the destination is emptied and the result is 0.
int get_arg(Words& words, std::string& destination);

/// The first word after the program's name that nothing has consumed.
[[nodiscard]] std::optional<std::string> unrec(const Words& words);

}  // namespace phasing
