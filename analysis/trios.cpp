#include "analysis/trios.h"

#include <cstdint>
#include <iostream>
#include <utility>

#include "analysis/helper.h"
#include "analysis/listings.h"
#include "analysis/output.h"
#include "analysis/parameters.h"

namespace {

struct Gamete {
    CHaplotype haplotype;
    double probability;
};

/// What a parent can pass on. In a pattern, a set bit j takes the first haplotype at locus j + 1.
std::vector<Gamete> gametesOf(const CPhase& parent, const RecombinationTable& theta, int maxRec) {
    const int n = parent.h1.length;
    std::vector<Gamete> gametes;
    const auto add = [&](auto takesFirst) {
        Gamete gamete{parent.h2, 0.5};
        int switches = 0;
        for (int j = 0; j < n; ++j) {
            if (takesFirst(j)) gamete.haplotype.allele[j] = parent.h1.allele[j];
            if (j == 0) continue;
            const bool switched = takesFirst(j) != takesFirst(j - 1);
            switches += switched ? 1 : 0;
            gamete.probability *= switched ? theta(j, j + 1) : 1 - theta(j, j + 1);
        }
        if (switches <= maxRec) gametes.push_back(std::move(gamete));
    };
    if (maxRec == 0) {
        for (bool first : {false, true}) add([first](int) { return first; });
        return gametes;
    }
    for (unsigned long k = 0; k < 1UL << n; ++k) {
        add([pattern = graycode(k, n)](int j) { return (pattern >> j & 1) != 0; });
    }
    return gametes;
}

/// Whether `phase` gives the child's genotype at every locus where that is known. A son's X
/// chromosome is the maternal haplotype, and the first allele of each genotype.
bool explains(const CPhase& phase, const CIndividual& child, const Driver& driver) {
    const bool son = helper::isHemizygous(child);
    bool agrees = true;
    int position = 0;
    for (int marker : driver.currentWindow().phased) {
        const std::vector<int>& loci = driver.markerLoci[marker - 1];
        for (int locus : loci) {
            const std::string& g1 = child.genotype[locus - 1].allele1;
            const std::string& g2 = son ? g1 : child.genotype[locus - 1].allele2;
            const std::string& p1 = (son ? phase.h2 : phase.h1).allele[position];
            const std::string& p2 = phase.h2.allele[position++];
            agrees &= (p1 == g1 && p2 == g2) || (p1 == g2 && p2 == g1) || g1 == kMissingAllele;
            if (par::dump && locus == loci.back()) {
                std::cout << " g1=" << g1 << " g2=" << g2 << " p1=" << p1 << " p2=" << p2
                          << " con=" << agrees << '\n';
            }
        }
    }
    return agrees;
}

/// The parents' phases with the child's possible ones, whose probabilities sum to 1; maybe none.
CParentalPhase configurationOf(const CIndividual& child, const CPhase& father, const CPhase& mother,
                               const Driver& driver) {
    const RecombinationTable& theta = driver.map->recomb;
    std::vector<CPhase> phases;
    double transmitted = 0;
    double agreeing = 0;
    for (CPhase& phase : enumerateGivenParents(father, mother, theta, par::recomb)) {
        transmitted += phase.prob;
        if (!explains(phase, child, driver)) continue;
        agreeing += phase.prob;
        phases.push_back(std::move(phase));
    }
    double total = 0;
    for (CPhase& phase : phases) {
        phase.prob = phase.probGivenParents(father, mother, theta, par::recomb);
        total += phase.prob;
        if (helper::isHemizygous(child)) phase.h1 = phase.h2;  // as any male's phase is stored
        if (par::dump) dumpPhase("\n potential offspring = ", phase);
    }
    std::erase_if(phases, [](const CPhase& phase) { return phase.prob == 0; });
    for (CPhase& phase : phases) phase.prob /= total;
    return {father, mother, std::move(phases), 1, agreeing / transmitted};
}

/// How many configurations make it certain that scoring will set a child aside. Parents without
/// genotypes have as many as the fourth power of the number of haplotypes.
std::size_t hopelessConfigurations() {
    constexpr std::size_t kOrdersOfFour = 24;  // which can share one additive between row
    const bool countsRows = par::weight && !par::model_dom && !par::model_rec;
    if (par::uninform_threshold <= 0 || !countsRows || par::dump || par::debug) return SIZE_MAX;
    return kOrdersOfFour * par::uninform_threshold;
}

/// Whether the sexes tell which X chromosomes the child can have.
bool sexesFit(const CIndividual& child) {
    return child.sex != kSexUnknown && child.pat->sex != kFemale && child.mat->sex != kMale;
}

/// A son gets nothing from his father, so a phase without loci can stand in for an unknown one.
const std::vector<CPhase>& paternalPhases(const CIndividual& child) {
    static const std::vector<CPhase> unknown = {CPhase({}, {}, 1)};
    const std::vector<CPhase>& phases = child.pat->box->phases;
    return phases.empty() && helper::isHemizygous(child) ? unknown : phases;
}

void phaseChild(const CIndividual& child, int familyNumber, const Driver& driver) {
    std::vector<CParentalPhase>& configurations = child.box->parentalPhases;
    configurations.clear();
    if (par::xchr && !sexesFit(child)) return;
    for (const CPhase& father : paternalPhases(child)) {
        if (configurations.size() >= hopelessConfigurations()) return;
        for (const CPhase& mother : child.mat->box->phases) {
            if (father.prob == 0 || mother.prob == 0) {
                if (par::dump) std::cout << "\n skipping impossible config \n";
                continue;
            }
            if (par::dump) {
                dumpPhase("\n fam " + int2str(familyNumber) + "\npat = ", father);
                dumpPhase("\nmat = ", mother);
            }
            trace("   about to enumerateGivenParents() for trio ", child.family->name, '\n');
            CParentalPhase configuration = configurationOf(child, father, mother, driver);
            if (configuration.kidPhases.empty()) continue;
            configurations.push_back(std::move(configuration));
        }
    }
}

}  // namespace

std::vector<CPhase> enumerateGivenParents(const CPhase& father, const CPhase& mother,
                                          const RecombinationTable& theta, int maxRec) {
    const std::vector<Gamete> eggs = gametesOf(mother, theta, maxRec);
    std::vector<CPhase> phases;
    for (const Gamete& sperm : gametesOf(father, theta, maxRec)) {
        for (const Gamete& egg : eggs) {
            phases.emplace_back(sperm.haplotype, egg.haplotype,
                                sperm.probability * egg.probability);
        }
    }
    return phases;
}

void phaseChildGivenParents(Driver& driver) {
    trace("\n phaseChildGivenParents() \n");
    int number = 0;
    for (const auto& family : driver.sample->family) {
        ++number;
        if (family->nMember != 1) phaseChild(*family->child, number, driver);
    }
}
