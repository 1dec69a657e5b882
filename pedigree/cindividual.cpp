/*
 * Links people to their parents, searches the pedigree downwards, and lists the haplotype pairs
 * that a person's genotypes allow. The searches all rest on descendants(), which follows the
 * `children` lists that setParents fills, so the links must be in place first. To list phases,
 * enumeratePhase sums up the genotypes as a number of yes-or-no choices and counts through every
 * combination. Phases are added and removed through methods that keep `nPhase` equal to the size
 * of `phase`.
 */
#include "pedigree/cindividual.h"

#include <algorithm>
#include <utility>

#include "numeric/error.h"
#include "pedigree/csample.h"
#include "pedigree/misc.h"

namespace {

/// What a list of genotypes leaves open. Each bit of a number makes one choice: first whether to
/// exchange the alleles at each marker of `exchangeable`, then both alleles at each of `missing`.
struct PhaseChoices {
    explicit PhaseChoices(const std::vector<CLocus>& genotypes) : base(std::ssize(genotypes)) {
        bool anchored = false;  // the first heterozygous marker tells the haplotypes apart
        for (int l = 0; l < std::ssize(genotypes); ++l) {
            base.h1.allele[l] = genotypes[l].allele1;
            base.h2.allele[l] = genotypes[l].allele2;
            if (genotypes[l].isMissing()) {
                missing.push_back(l);
            } else if (genotypes[l].allele1 != genotypes[l].allele2) {
                // Exchanging the first heterozygous marker as well would only yield mirror images,
                // which enumeratePhase adds itself. Homozygous markers enter neither list, since
                // an exchange would change nothing.
                if (anchored) exchangeable.push_back(l);
                anchored = true;
            }
        }
    }

    // Genotypes 1/2, 1/2 and 0/0 leave one exchange and two missing alleles open: 3 bits, so 8
    // combinations and, with mirror images, 16 phases.
    [[nodiscard]] int count() const { return std::ssize(exchangeable) + 2 * std::ssize(missing); }

    [[nodiscard]] CPhase make(unsigned long bits) const {
        // Takes the lowest bit and shifts the rest down. `bits` is make's own copy, so the
        // caller's number is unaffected.
        const auto nextBit = [&bits] { return (std::exchange(bits, bits >> 1) & 1) != 0; };
        CPhase phase = base;
        for (const int l : exchangeable) {
            if (nextBit()) std::swap(phase.h1.allele[l], phase.h2.allele[l]);
        }
        for (const int l : missing) {
            phase.h1.allele[l] = nextBit() ? '2' : '1';
            phase.h2.allele[l] = nextBit() ? '2' : '1';
        }
        return phase;
    }

    CPhase base;
    std::vector<int> exchangeable;
    std::vector<int> missing;
};

}  // namespace

CIndividual::CIndividual(CSample* owner)
    : sample(owner),
      genotype(owner->countLocus()),
      qt(owner->countQTrait()),
      cov(owner->countCovariate()),
      bt(owner->countBTrait()) {}

void CIndividual::setParents(CIndividual* father, CIndividual* mother) {
    pat = father;
    mat = mother;
    for (CIndividual* parent : {father, mother}) {
        if (parent == nullptr) continue;
        // Nothing is taken off a list here, so a second call would enter the child twice.
        parent->children.push_back(this);
        ++parent->nChildren;
    }
}

CIndividual::Descendants CIndividual::descendants() const {
    Descendants generation = {{this, 0}};
    std::vector<const CIndividual*> queue = {this};
    // The queue grows during the loop, so it is walked by index: push_back may invalidate
    // iterators. Generations are finished in order, so the first visit is by the shortest line,
    // and someone who is both child and grandchild gets 1.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const CIndividual* parent = queue[next];
        const int below = generation[parent] + 1;
        for (const CIndividual* child : parent->children) {
            // Nobody joins the queue twice, so a cycle in the pedigree ends the descent.
            if (generation.try_emplace(child, below).second) queue.push_back(child);
        }
    }
    return generation;
}

bool CIndividual::isAncestorOf(const CIndividual* other) const {
    return descendants().contains(other);
}

int CIndividual::countMeioses(const CIndividual* other) const {
    int farthest = 0;
    for (const auto& [descendant, generation] : descendants()) {
        if (descendant == other) return generation;
        farthest = std::max(farthest, generation);
    }
    // Reached only when `other` was not found, so `farthest` covers every descendant and the
    // result exceeds all their distances. Someone without children gets 0 + 1 = 1.
    return farthest + 1;
}

void CIndividual::addPhase(CHaplotype paternal, CHaplotype maternal, double probability) {
    phase.emplace_back(std::move(paternal), std::move(maternal), probability);
    ++nPhase;
}

void CIndividual::removePhase(int i) {
    // Later phases move down by one, so a loop that removes several should run from the highest
    // number to the lowest.
    phase.erase(phase.begin() + (i - 1));
    --nPhase;
}

void CIndividual::enumeratePhase() {
    constexpr int kMaxChoices = 20;
    const PhaseChoices choices(genotype);
    const int bits = choices.count();
    // This must come before the loop, whose length doubles with every bit.
    if (bits > kMaxChoices) error("Individual " + id + " has too many phases to enumerate");

    for (unsigned long c = 0; c < 1UL << bits; ++c) {
        // The list is complete only if graycode yields each number below 2^bits exactly once.
        const CPhase chosen = choices.make(graycode(c, bits));
        addPhase(chosen.h1, chosen.h2, 0);
        addPhase(chosen.h2, chosen.h1, 0);
    }
}
