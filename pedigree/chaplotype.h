#pragma once

#include <string>
#include <vector>

#include "pedigree/recombination.h"

/// The alleles of one chromosome at a run of loci.
struct CHaplotype {
    CHaplotype() = default;
    /// `n` loci with empty allele texts.
    explicit CHaplotype(int n) : allele(n), length(n) {}
    explicit CHaplotype(std::vector<std::string> alleles);

    void copy(const CHaplotype& other) { *this = other; }

    bool operator==(const CHaplotype& other) const { return allele == other.allele; }
    /// Locus by locus, by allele text: "10" comes before "2".
    bool operator<(const CHaplotype& other) const { return allele < other.allele; }

    std::vector<std::string> allele;  ///< locus i is element i - 1
    int length = 0;                   ///< the size of `allele`
};

/// An ordered pair of haplotypes with a probability.
struct CPhase {
    explicit CPhase(int n) : h1(n), h2(n) {}
    CPhase(CHaplotype paternal, CHaplotype maternal, double probability);

    /// The probability that parents with phases `pat` and `mat` give a child this phase, counting
    /// only gametes with at most `maxRec` recombinations (none at all if it is negative).
    /// `theta(j, j + 1)` is the fraction between loci j and j + 1. The parents and `theta` must
    /// cover every locus of this phase.
    [[nodiscard]] double probGivenParents(const CPhase& pat, const CPhase& mat,
                                          const RecombinationTable& theta, int maxRec) const;

    CHaplotype h1;  ///< from the father
    CHaplotype h2;  ///< from the mother
    double prob = 0;
};
