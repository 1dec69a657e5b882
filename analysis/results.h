#pragma once

// The report of one window, on standard output. The models must have been through
// helper::extractParameters, and `stat` and `secondary` are as in WindowResults.

#include <vector>

#include "analysis/driver.h"
#include "analysis/model.h"

/// The betas, the likelihood-ratio test, and the intervals and empirical p-values asked for.
void disp_results(const Driver& driver, const Model& alternate, const Model& null,
                  const std::vector<double>& stat,
                  const std::vector<std::vector<double>>& secondary);

/// One line for the test of Driver::testHap, the first under a heading.
void disp_hs_results(const Driver& driver, const Model& alternate, const Model& null,
                     const std::vector<double>& stat,
                     const std::vector<std::vector<double>>& secondary);

/// Fills and prints the expected haplotype counts of the scored sample's cases and controls.
void cc_hap_freqs(Driver& driver, const Model& model);
