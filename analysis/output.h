#pragma once

#include <iostream>
#include <string>

#include "analysis/parameters.h"

/// Sets standard output to the report's usual number format: fixed, with three decimals.
void useReportFormat();

/// `value` in fixed notation with other than the usual three decimals.
[[nodiscard]] std::string withDecimals(double value, int decimals);

/// Writes "** <<Warning>> " and `text`, as it stands, on standard output.
void warn(const std::string& text);

/// Under --debug, writes the items on standard error.
template <class... Items>
void trace(const Items&... items) {
    if (par::debug) (std::cerr << ... << items);
}

/// Under --debug, writes the items on standard output.
template <class... Items>
void traceInReport(const Items&... items) {
    if (par::debug) (std::cout << ... << items);
}

/// Ends the process: with status 0 if all of the report was written, otherwise with a message on
/// standard error and status 1.
[[noreturn]] void endRun();
