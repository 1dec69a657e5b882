#pragma once

#include <vector>

#include "analysis/driver.h"

/// Every phase that parents with these phases can give a child by at most `maxRec` recombinations
/// each, with its probability; equal ones are not merged. With `maxRec` 0 there are four, equally
/// likely: the father's second haplotype with the mother's second and first, then his first.
[[nodiscard]] std::vector<CPhase> enumerateGivenParents(const CPhase& father, const CPhase& mother,
                                                        const RecombinationTable& theta,
                                                        int maxRec);

/// Gives every trio child a configuration for each pair of its parents' phases that can explain
/// its genotypes in the current window. It stops early for a child who has so many that
/// --uninform will set it aside. Under --xchr a son needs only his mother's phases, and there are
/// no configurations for a child of unknown sex, or with a female father or a male mother.
void phaseChildGivenParents(Driver& driver);
