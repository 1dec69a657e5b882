/*
 * Maintains the current window's table of haplotypes and lists the phases that one person's
 * genotypes allow. setHaplotypes() replaces the whole table, which numberOf() then searches, and
 * needs the frequencies in the order of the haplotypes. CBox changes `nphase` together with its
 * vector of phases.
 */
#include "analysis/haplotype.h"

#include <iostream>
#include <utility>

#include "analysis/parameters.h"
#include "numeric/error.h"
#include "pedigree/misc.h"

void ind::setHaplotypes(const std::vector<CHaplotype>& haplotypes, const CVector& frequencies) {
    hap.assign(1, CHaplotype());
    hcode.clear();
    for (const CHaplotype& haplotype : haplotypes) {
        // The size is read before the push, so the first haplotype gets 1 and a number is also an
        // index into `hap`.
        hcode.emplace(haplotype, hap.size());
        hap.push_back(haplotype);
    }
    hapfreq = frequencies;
    rescaleFrequencies();
}

void ind::rescaleFrequencies() {
    hapfreq1 = hapfreq;
    // 0.5 and 0.3 become 0.625 and 0.375. A sum of 0 leaves the plain copy, as there is nothing to
    // divide by.
    if (hapfreq.sum() > 0) hapfreq1.multiply(1 / hapfreq.sum());
}

int ind::numberOf(const CHaplotype& haplotype) {
    const auto found = hcode.find(haplotype);
    return found == hcode.end() ? 0 : found->second;
}

void CBox::addPhase(CHaplotype paternal, CHaplotype maternal, double probability) {
    phases.emplace_back(std::move(paternal), std::move(maternal), probability);
    ++nphase;
}

void CBox::clearPhase() {
    phases.clear();
    nphase = 0;
}

void CBox::removePhase(int i) {
    // Later phases move down by one, so removing several by number has to go from the last to the
    // first.
    phases.erase(phases.begin() + (i - 1));
    --nphase;
}

void CBox::enumeratePhase(const Window& window) {
    if (par::debug) std::cerr << "\n enumeratePhase() \n";
    clearPhase();
    if (ind::nloci != std::ssize(window.alt)) error("Internal error: mismatch # of loci");

    CPhase asRead(ind::nloci);
    std::vector<int> heterozygous;
    for (int l = 0; l < ind::nloci; ++l) {
        const CLocus& genotype = ind->genotype[window.alt[l] - 1];
        if (genotype.isMissing()) return;
        asRead.h1.allele[l] = genotype.allele1;
        asRead.h2.allele[l] = genotype.allele2;
        if (genotype.allele1 != genotype.allele2) heterozygous.push_back(l);
    }
    // The first heterozygous locus stays as it is, since each phase is added in both orders.
    if (!heterozygous.empty()) heterozygous.erase(heterozygous.begin());

    const int free = static_cast<int>(heterozygous.size());
    // Bit i of the code tells whether the i-th free locus is swapped. Three heterozygous loci
    // leave two free, hence 4 patterns and 8 phases. With no heterozygous locus the single pass
    // adds the same phase twice.
    for (unsigned long k = 0; k < 1UL << free; ++k) {
        CPhase phase = asRead;
        for (int i = 0; i < free; ++i) {
            const int l = heterozygous[i];
            if (graycode(k, free) >> i & 1) std::swap(phase.h1.allele[l], phase.h2.allele[l]);
        }
        addPhase(phase.h1, phase.h2, 0);
        addPhase(phase.h2, phase.h1, 0);
    }
}
