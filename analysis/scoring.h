#pragma once

// From phases to design rows. The operations that store them in a CBox are members of Driver.

#include <array>
#include <utility>
#include <vector>

#include "analysis/driver.h"

/// A row's weight as a function of the haplotype frequencies. Under --joint, a person's weights add
/// up to the probability of the genotypes; otherwise only their ratios matter.
struct PhaseWeight {
    double factor = 1;
    std::array<int, 4> haplotypes{};  ///< whose frequencies multiply the factor; 0 for none

    [[nodiscard]] double at(const CVector& frequencies) const {
        double product = factor;
        for (int h : haplotypes) product *= h == 0 ? 1 : frequencies[h];
        return product;
    }
};

/// One way in which a person's haplotypes may be arranged; each vector has an element for each
/// haplotype.
struct PhaseRow {
    CVector
        between;     ///< what the person carries; for a trio child, what its parents lead to expect
    CVector within;  ///< what a trio child carries beyond that expectation
    PhaseWeight weight;
};

/// The rows of an index person or dummy, neither merged nor scaled.
[[nodiscard]] std::vector<PhaseRow> phaseRows(const Driver& driver, const CIndividual& person,
                                              int nHap);

namespace helper {

/// A between row and its within row.
using vpair = std::pair<CVector, CVector>;

/// Merges rows that are equal in both matrices, adding their probabilities, and sorts them by
/// their between and then their within elements.
void collapsePhases(CVector& prob, CMatrix& between, CMatrix& within);

}  // namespace helper
