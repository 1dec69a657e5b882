#pragma once

#include "phasing/cline.h"

namespace phasing {

/// One run of the program, from its command line to its exit status: 0, or 1 after a message on
/// standard error. docs/fennox.md describes what it reads and writes.
[[nodiscard]] int run_fennox(Words words);

}  // namespace phasing
