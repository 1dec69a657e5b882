#pragma once

#include <string>

#include "analysis/driver.h"

/// The shell command that phases the genotypes in `file`. The posterior `threshold` is cut to two
/// decimals and kept within [0, 1].
[[nodiscard]] std::string fennoxCommand(const std::string& file, double threshold);

/// Runs fennox, found on PATH, on the founders' genotypes in `file`; row r of that belongs to
/// person `ids[r]` of family `families[r]`. Fills the tables of `ind` with the haplotypes that are
/// frequent enough, and everyone's store with their phases; a person who cannot be made up of kept
/// haplotypes gets none. Returns the number kept, which is 0 if fennox has culled everyone. Any
/// other failure of fennox is fatal, and its files then stay.
int runfennox(CSample& sample, const IntArray& rows, const StringArray& families,
              const StringArray& ids, Driver& driver, const std::string& file);
