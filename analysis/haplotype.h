#pragma once

#include <map>
#include <vector>

#include "analysis/window.h"
#include "numeric/cmatrix.h"
#include "pedigree/chaplotype.h"
#include "pedigree/cindividual.h"

/// The haplotypes kept in the current window, numbered from 1, most frequent first.
namespace ind {

inline std::vector<CHaplotype> hap;      ///< element 0 is not used
inline std::map<CHaplotype, int> hcode;  ///< the number of each haplotype
inline CVector hapfreq(0);               ///< frequencies as phased
inline CVector hapfreq1(0);      ///< scaled to sum 1; under --joint, in the end, as estimated
inline int nloci = 1;            ///< markers in the window, a recoded one counting once
inline BoolArray alt_estimate;   ///< for each marker, whether the alternate model tells it apart
inline BoolArray null_estimate;  ///< likewise for the null model

/// Makes `haplotypes`, with their `frequencies`, those of the current window.
void setHaplotypes(const std::vector<CHaplotype>& haplotypes, const CVector& frequencies);

/// Sets `hapfreq1` from `hapfreq`.
void rescaleFrequencies();

/// The number of a haplotype, or 0 if it was not kept.
[[nodiscard]] int numberOf(const CHaplotype& haplotype);

}  // namespace ind

/// One way in which a trio child's parents may be phased.
struct CParentalPhase {
    CPhase paternal{0};
    CPhase maternal{0};
    std::vector<CPhase> kidPhases;  ///< with their probabilities given these parents
    int count = 1;                  ///< how many ordered configurations this one stands for
    double genotypeProb = 1;  ///< the probability that these parents give the child's genotype
};

/// One person's phases in the current window and, once scored, their design rows.
class CBox {
public:
    explicit CBox(CIndividual* owner) : ind(owner) {}

    void addPhase(CHaplotype paternal, CHaplotype maternal, double probability);
    void clearPhase();

    // The program never calls the next two: runfennox() lists the founders' phases and leaves out
    // those not kept, and phaseChildGivenParents() does so for trio children.

    /// Removes phase `i`, counted from 1.
    void removePhase(int i);
    /// Fills the store with the phases that the owner's genotypes at the window's `alt` loci
    /// allow, in both orders and with probability 0; with none if a genotype is missing. Fatal
    /// unless there are ind::nloci such loci.
    void enumeratePhase(const Window& window);

    CIndividual* ind;
    bool hasParents = false;                     ///< the owner is the child of a trio
    std::vector<CPhase> phases;                  ///< a founder's
    std::vector<CParentalPhase> parentalPhases;  ///< a trio child's

    CMatrix X = CMatrix(0, 0);  ///< between-family rows, with a column for each haplotype
    CMatrix W = CMatrix(0, 0);  ///< within-family rows
    CColVector prob;            ///< of each row
    int nphase = 0;             ///< the number of phases; once scored, of rows
};
