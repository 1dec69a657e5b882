#pragma once

#include <string>
#include <vector>

/// A marker, with the alleles that the data description declares for it.
struct CSLocus {
    void addAllele(const std::string& allele, double frequency);
    /// Keeps the first `n` alleles, or adds unnamed ones of frequency 0 until there are `n`.
    void setAllele(int n);
    [[nodiscard]] int countAlleles() const { return static_cast<int>(alleleName.size()); }

    std::string name = "Locus";
    int nAllele = 0;
    std::vector<std::string> alleleName;
    std::vector<double> alleleFreq;
};
