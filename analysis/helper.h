#pragma once

#include <array>
#include <string>
#include <vector>

#include "analysis/driver.h"
#include "analysis/parameters.h"

/// Preparing the sample, and naming what is in it.
namespace helper {

/// For each locus, the texts as read of the alleles that are now "1" and "2".
inline std::vector<std::array<std::string, 2>> ACGT;

/// Rewrites the smallest allele text of every locus as "1" and the largest as "2", and fills ACGT.
/// Any allele between the two stays as it is. Warns of such a locus, and of one without alleles.
void recodeSNPs(CSample& sample);

/// Reads the .all file that vuro wrote: how many of the sample's `nLocus` loci each marker became,
/// and so which (from 1). Fatal unless they add up.
void vuroFile(const std::string& file, std::vector<int>& sizes, std::vector<std::vector<int>>& loci,
              int nLocus);

/// Estimates the means and variances of the quantitative traits and covariates, where they are not
/// given, over all index people: a missing code counts like any other value.
void sampleVariances(CSample& sample);

/// Prints a line on the kinds of family and trait, unless under --phase.
void summary(const CSample& sample);

/// The alleles of a haplotype of the current window as the user knows them, and a blank.
/// A haplotype without loci is "-".
[[nodiscard]] std::string getHapName(const Driver& driver, const CHaplotype& haplotype);

/// For each marker of the current window, the haplotype's allele as one character: '1' or '2', or
/// for a split marker '1' plus the place (from 0) of the allele among its loci.
[[nodiscard]] std::string markerAlleles(const Driver& driver, const CHaplotype& haplotype);

[[nodiscard]] inline bool isFounder(const CIndividual& person) {
    return person.pat == nullptr && person.mat == nullptr;
}

/// Whether a person has one chromosome only: under --xchr, anybody but a female.
[[nodiscard]] inline bool isHemizygous(const CIndividual& person) {
    return par::xchr && person.sex != kFemale;
}

/// The first value of the trait under analysis.
[[nodiscard]] double phenotype(const CIndividual& person);

/// Whether a phenotype is the missing code or an unknown affection status.
[[nodiscard]] inline bool isMissing(double phenotype) {
    return phenotype == static_cast<float>(CSample::missing_pheno) ||
           (par::binary && phenotype == kStatusUnknown);
}

}  // namespace helper
