// One window, from its genotypes to its statistics.

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "analysis/driver.h"
#include "analysis/helper.h"
#include "analysis/listings.h"
#include "analysis/options.h"
#include "analysis/output.h"
#include "analysis/parameters.h"
#include "analysis/runfennox.h"
#include "analysis/tovan.h"
#include "numeric/cdata.h"
#include "numeric/error.h"

namespace {

/// Row numbers reach fennox with six significant digits.
constexpr int kMaxFounders = 1'000'000;

std::vector<const CIndividual*> foundersToPhase(const CSample& sample) {
    std::vector<const CIndividual*> founders;
    for (const auto& family : sample.family) {
        for (const CIndividual* person : family->member) {
            if (helper::isFounder(*person) && (!par::xchr || person->sex == kFemale)) {
                founders.push_back(person);
            }
        }
    }
    if (founders.empty()) error(par::xchr ? "No female founders to phase" : "No founders to phase");
    if (founders.size() > kMaxFounders) error("Cannot phase more than 1000000 founders");
    return founders;
}

/// 0, 1 or 2, unless the marker has a third allele. fennox takes each digit for an allele, so a
/// longer number would put every later genotype out of step; at a 9 it skips just this person.
int alleleCode(const std::string& allele) {
    const int code = leadingInteger(allele);
    return code >= 0 && code <= 9 ? code : 9;
}

CData genotypeTable(const std::vector<const CIndividual*>& founders, const std::vector<int>& loci) {
    CData table(founders.size(), 2 * loci.size() + 1);
    table.include_all();
    table.include_all_var();
    for (int row = 1; row <= table.getInd(); ++row) {
        int column = 1;
        table[row][column] = row;
        for (int locus : loci) {
            const CLocus& genotype = founders[row - 1]->genotype[locus - 1];
            table[row][++column] = alleleCode(genotype.allele1);
            table[row][++column] = alleleCode(genotype.allele2);
        }
    }
    return table;
}

/// Flags those of the phased markers that are `listed`; of one phased twice, the later.
BoolArray maskOf(const std::vector<int>& listed, const std::vector<int>& phased) {
    BoolArray mask(phased.size());
    for (int marker : listed) {
        mask[phased.rend() - std::find(phased.rbegin(), phased.rend(), marker)] = 1;
    }
    return mask;
}

void printInformative(const CSample& sample) {
    const auto informative = std::ranges::count_if(sample.family, [](const auto& family) {
        const CBox& box = *family->child->box;
        return box.hasParents ? !box.parentalPhases.empty() : !box.phases.empty();
    });
    std::cout << '\n'
              << informative << " of " << sample.countFamily()
              << " individuals/trios are informative";
    std::cerr << '\n';  // on a terminal, the progress counter needs a line of its own
}

/// Tests each haplotype against all others, and keeps each replicate's largest statistic.
WindowResults testEachHaplotype(Driver& driver, int nHap) {
    WindowResults largest{std::vector(par::perm + 1UL, kNotComputable), {}};
    if (nHap < 2) return largest;
    par::usr_constraint = true;
    for (int tested = 1; tested <= nHap; ++tested) {
        driver.testHap = tested;
        driver.nullConstraint.assign(nHap, 1);
        // Haplotype 1 has to stay in group 1, so when it is tested the others move.
        driver.altConstraint.assign(nHap, tested == 1 ? 2 : 1);
        driver.altConstraint[tested - 1] = tested == 1 ? 1 : 2;

        const std::vector<double> stat = tovan(driver, nHap).stat;
        if (tested == 1) largest.stat = stat;
        std::ranges::transform(largest.stat, stat, largest.stat.begin(), std::ranges::max);
    }
    return largest;
}

}  // namespace

int Driver::phaseWindow() {
    const std::vector<int> loci = windowLoci();
    if (std::ssize(loci) > nLocus) error("--alt names more loci than the map holds");
    const auto founders = foundersToPhase(*sample);
    IntArray rows;
    StringArray families;
    StringArray ids;
    for (const CIndividual* founder : founders) {
        rows.push_back(rows.size() + 1);
        families.push_back(founder->family->name);
        ids.push_back(founder->id);
    }

    const std::string file = uniqname("t-inp");
    genotypeTable(founders, loci).write(file);
    trace("about to runfennox()\n");
    const int nHap = runfennox(*sample, rows, families, ids, *this, file);
    if (!par::keep_fennox_files) std::remove(file.c_str());
    trace("done runfennox()\n");
    return nHap;
}

void Driver::setMasks() {
    Window& window = currentWindow();
    ind::alt_estimate = BoolArray(ind::nloci, 1);
    if (par::calcfullhaps && args->find("--alt")) {
        window.alt = readAltList(*args, ind::nloci);
        for (int& marker : window.alt) marker += window.start - 1;
        ind::alt_estimate = maskOf(window.alt, window.phased);
    }
    for (int marker : window.null) {
        if (std::ranges::count(window.alt, marker) == 0) {
            error("Tried to specify invalid locus in --null");
        }
    }
    ind::null_estimate = maskOf(window.null, window.phased);
}

void Driver::initTovan() {
    const int nHap = phaseWindow();
    setMasks();
    if (par::dump) dumpWindow(*sample);
    if (!par::nice_dump) printInformative(*sample);
    trace("** About to run tovan... **\n\n");
    currentWindow().results =
        par::hap_specific ? testEachHaplotype(*this, nHap) : tovan(*this, nHap);
}
