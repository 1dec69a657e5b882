#pragma once

#include "analysis/driver.h"

/// Tests the current window, whose `nHap` haplotypes have been phased: scores the sample, fits the
/// alternate and the null model to the observed data and to every replicate, and prints the report
/// where the options ask for one. The statistics are kNotComputable with fewer than two haplotypes
/// or nobody to analyse. Under --phase it prints the listing instead, and ends the process.
WindowResults tovan(Driver& driver, int nHap);
