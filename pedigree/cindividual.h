#pragma once

#include <string>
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
    /// Missing genotypes and zero values, one for each marker, trait and covariate that `owner`
    /// has now. The individual is not added to `owner`.
    explicit CIndividual(CSample* owner);

    /// Links this individual to its parents, either of which may be null, and them to it.
    /// Call it once.
    void setParents(CIndividual* father, CIndividual* mother);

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
