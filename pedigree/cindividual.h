#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "pedigree/chaplotype.h"
#include "pedigree/clocus.h"

class CBox;
class CFamily;
class CSample;

inline constexpr int kSexUnknown = 0;
inline constexpr int kMale = 1;
inline constexpr int kFemale = 2;

/// One person. None of its pointers owns.
class CIndividual {
public:
    /// Individuals, and how many generations below an ancestor each is.
    using Descendants = std::unordered_map<const CIndividual*, int>;

    /// Missing genotypes and zero values, one for each marker, trait and covariate that `owner`
    /// has now. The individual is not added to `owner`.
    explicit CIndividual(CSample* owner);

    /// Links this individual to its parents, either of which may be null, and them to it.
    /// Call it once.
    void setParents(CIndividual* father, CIndividual* mother);

    /// This individual (0), its children (1) and so on down, each by its shortest line of descent.
    [[nodiscard]] Descendants descendants() const;
    /// True for a descendant and for this individual itself.
    [[nodiscard]] bool isAncestorOf(const CIndividual* other) const;
    /// The generations down to `other`; if it is no descendant, one more than to the farthest.
    [[nodiscard]] int countMeioses(const CIndividual* other) const;

    void addPhase(CHaplotype paternal, CHaplotype maternal, double probability);
    /// `i` must be in 1..nPhase.
    void removePhase(int i);
    /// Appends, with probability 0, every ordered pair of haplotypes that the genotypes allow, each
    /// followed by its mirror image. Without a heterozygous marker every pair so comes twice.
    /// A missing allele may be "1" or "2". More than 2^21 phases are fatal.
    void enumeratePhase();

    std::string id;
    int sex = kSexUnknown;
    CFamily* family = nullptr;
    CSample* sample;
    CIndividual* pat = nullptr;  ///< null unless the father is a member of the family
    CIndividual* mat = nullptr;  ///< likewise
    bool observed = false;       ///< has data
    CBox* box = nullptr;         ///< the phase store, which the analysis sets and owns

    std::vector<CLocus> genotype;  ///< in map order
    std::vector<CPhase> phase;
    int nPhase = 0;
    std::vector<CIndividual*> children;
    int nChildren = 0;
    std::vector<float> qt;   ///< as CSample::qtrait
    std::vector<float> cov;  ///< as CSample::covariate
    std::vector<short> bt;   ///< as CSample::btrait: kAffected, kUnaffected or kStatusUnknown
};
