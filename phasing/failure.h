#pragma once

#include <stdexcept>

namespace phasing {

/// Ends the run with status 1. The text goes to standard error, followed by a line end.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kInsufficientMemory = "Insufficient memory";

}  // namespace phasing
