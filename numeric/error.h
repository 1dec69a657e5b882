#pragma once

#include <string>

/// Writes "Error detected! : " and `message` as a line on standard output, flushes it and ends the
/// process with status 1. No destructor of a local object runs.
[[noreturn]] void error(const std::string& message);
