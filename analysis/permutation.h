#pragma once

// The data of each replicate, and the p-values drawn from their statistics. The operations that
// draw the replicates in advance are members of Driver.

#include <vector>

#include "analysis/driver.h"

/// What a permutation changes, for each family in sample order. The sample itself stays as read.
struct Replicate {
    std::vector<double> phenotype;  ///< missing codes included
    std::vector<char> flipped;      ///< whether the within-family rows have changed sign
};

[[nodiscard]] Replicate observedData(const Driver& driver);

/// Turns replicate `number` - 1 into replicate `number`. The sign flips accumulate.
void advance(Replicate& replicate, int number, const Driver& driver);

/// For a statistic's observed value followed by its replicates' values: the number of replicates
/// that equal or exceed the observed value, plus 1, over the number of replicates plus 1. Values
/// within the accuracy of a fit are equal. If the observed value is not computable, the result
/// is 1.
[[nodiscard]] double empiricalPValue(const std::vector<double>& series);

namespace helper {

/// The empirical p-value of Fisher's combination of two such series, of one length.
[[nodiscard]] double combinedEmpiricalPValue(const std::vector<double>& a,
                                             const std::vector<double>& b);

}  // namespace helper
