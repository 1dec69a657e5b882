#pragma once

// What --dump and --phase write on standard output.

#include <string>
#include <vector>

#include "analysis/driver.h"

/// "121\112", a tab and the probability, starred if it is 0. No line end.
void displayPhase2(const CPhase& phase);
/// The same, under the name by which the scoring knows it.
inline constexpr auto& displayPhase3 = displayPhase2;
/// The same, followed by the frequencies of the two haplotypes.
void displayPhase(const CPhase& phase);
/// `label`, then the phase as displayPhase2 writes it.
void dumpPhase(const std::string& label, const CPhase& phase);

/// The window's haplotypes, and every family's trait and phases.
void dumpWindow(const CSample& sample);

/// What the rows of a person without parents are made from.
void dumpScoring(const std::vector<CPhase>& phases, const CIndividual& person);
/// What some rows of a trio child are made from.
void dumpScoring(const CParentalPhase& configuration, const CIndividual& child);

enum class Stage { kBeforeMerging, kAfterMerging };
void dumpRows(Stage stage, bool trio, const CColVector& prob, const CMatrix& between,
              const CMatrix& within);

namespace helper {

/// A line for each distinct phase of each index person, with a trio child's parents' phases.
/// The sample must have been scored with one row for each phase.
void niceDumper(const Driver& driver, const CSample& sample);

}  // namespace helper
