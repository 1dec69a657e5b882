/*
 * Prints a fatal message, then ends the process, so callers need no fallback.
 */
#include "numeric/error.h"

#include <cstdlib>
#include <iostream>

void error(const std::string& message) {
    std::cout << "Error detected! : " << message << '\n' << std::flush;
    std::exit(EXIT_FAILURE);
}
