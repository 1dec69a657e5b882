/*
 * Formats the report's numbers and warnings and ends the run, with an exit status that tells
 * whether standard output took everything.
 */
#include "analysis/output.h"

#include <cstdlib>
#include <iomanip>
#include <sstream>

void useReportFormat() {
    std::cout << std::fixed << std::setprecision(3);
}

std::string withDecimals(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

void warn(const std::string& text) {
    std::cout << "** <<Warning>> " << text;
}

void endRun() {
    // Flushing forces buffered text out, so a failed write shows up here.
    if (std::cout.flush()) std::exit(EXIT_SUCCESS);
    std::cerr << "Error detected! : the report could not be written to standard output\n";
    std::exit(EXIT_FAILURE);
}
