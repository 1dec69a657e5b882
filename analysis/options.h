#pragma once

#include <limits>
#include <string>
#include <vector>

#include "pedigree/misc.h"

/// Reads the options into `par`. Where two write one setting, the order on the command line does
/// not matter: --ap wins over --at, --prev over --mean, --wperm over --perm.
void scanOptions(const CArgs& args);

[[nodiscard]] bool wantsHelp(const CArgs& args);
void printUsage();

/// Stops through error() at options that contradict each other or are out of range, and warns of
/// those that need care.
void checkOptions(const CArgs& args);

/// The integer that `text` starts with, 0 if none; beyond the range of int, the nearest end.
[[nodiscard]] int leadingInteger(const std::string& text);

/// The integers of a list such as "1,2,3". An empty item is 0; a trailing comma adds nothing.
[[nodiscard]] std::vector<int> parseList(const std::string& text);

inline constexpr int kNoLimit = std::numeric_limits<int>::max();

/// The list of --alt. Fatal if it is empty or names a marker outside 1..`nMarker`.
[[nodiscard]] std::vector<int> readAltList(const CArgs& args, int nMarker);
