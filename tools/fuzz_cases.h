#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sandbox.h"

/// Shell commands, each of which runs one program and is due only if those before it succeeded.
using Commands = std::vector<std::string>;

struct FuzzCase {
    std::string kind;
    Commands commands;
};

/// Writes the input files of a case into `sandbox`. A seed gives the same case on every run, and
/// no case asks for more than a few seconds' work. Of not-a-number and infinity the input knows
/// only the spellings "NaN" and "Inf", so a "nan" or an "inf" in the output was computed.
[[nodiscard]] FuzzCase prepareCase(std::uint64_t seed, const Sandbox& sandbox);
