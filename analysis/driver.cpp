/*
 * Takes a run from the command line to the report. firstPass() checks the options, reads the data
 * and settles the global settings in `par`; run() then stores the trait, draws the permutations
 * that are asked for, and has initTovan() phase and test the one window or each window of a walk.
 * The steps of firstPass() build on one another: people need their boxes before index people are
 * chosen, and the marker count before the locus lists are read.
 */
#include "analysis/driver.h"

#include <algorithm>
#include <iostream>
#include <numeric>

#include "analysis/helper.h"
#include "analysis/options.h"
#include "analysis/output.h"
#include "analysis/parameters.h"
#include "numeric/error.h"

namespace {

constexpr const char* VERSION = "1.0";
constexpr const char* DATE = "26/Dec/26";

// A quantitative trait takes precedence: the analysis is binary only if the data set has no
// quantitative trait at all.
void chooseTrait(const CSample& sample) {
    par::binary = sample.countQTrait() == 0;
    if (par::binary && sample.countBTrait() == 0) {
        error("No phenotypes (binary or continuous) specified");
    }
    if (par::cc_freqs && !par::binary) error("Cannot run --cc-freqs with QT data");
    if (!par::binary && par::fix_var && par::alt_gxe) {
        warn("with interactions, --var can inflate the LRT: its chi-square p-value is not valid\n");
    }
}

// The child is tested for null first, because the parents are reached through it. Both parents
// must be present and be founders.
CIndividual* childOfTrio(const CFamily& family) {
    CIndividual* child = family.getChildFromTrio();
    const auto isParent = [](const CIndividual* person) {
        return person != nullptr && helper::isFounder(*person);
    };
    if (child == nullptr || !isParent(child->pat) || !isParent(child->mat)) {
        error("Problem with family structure");
    }
    return child;
}

/// Males count one copy and females two, which only a within-family effect is proof against.
void warnOfMixedSexes(const CSample& sample) {
    if (!(par::alt_between || par::alt_total) || (par::alt_cov && par::covn > 0)) return;
    // Only index people with a known phenotype count, so a sex that has none cannot cause the
    // warning.
    const auto analyses = [&](int sex) {
        return std::ranges::any_of(sample.family, [=](const auto& family) {
            return family->child->sex == sex &&
                   !helper::isMissing(helper::phenotype(*family->child));
        });
    };
    if (analyses(kMale) && analyses(kFemale)) {
        warn("with --xchr, a sex difference looks like association: add sex as a covariate\n");
    }
}

// For example, 1,1,2/1,1,1 puts haplotype 3 in a group of its own under the alternative and all
// three in one group under the null. Only the two lengths are compared here; the number of
// haplotypes comes later, from phaseWindow().
void readConstraints(const CArgs& args, std::vector<int>& alt, std::vector<int>& null) {
    if (args.find("--null")) error("Do not specify --null and --constrain together...");
    const std::string lists = args.value("--constrain");
    const auto slash = lists.find('/');
    if (slash == std::string::npos) {
        error("Bad --constrain list: should take form --constain 1,1,2/1,1,1 ");
    }
    alt = parseList(lists.substr(0, slash));
    null = parseList(lists.substr(slash + 1));
    if (alt.size() != null.size()) {
        error("Bad --constain list: number of alt/null haps must match.");
    }
}

}  // namespace

void Driver::run() {
    firstPass();
    if (!par::nice_dump) std::cout << "\nTOVAN! | " << VERSION << " | " << DATE << '\n';
    initWindow();
    // The trait is stored and the replicates are drawn once, before any window is tested, so the
    // windows of a walk share the same draws.
    storeOriginal();
    if (par::prepermute && par::tperm) prePermute();
    if (par::gperm) prePermuteW();
    helper::summary(*sample);

    if (par::window) {
        while (slideWindow_BASIC()) initTovan();
        processWindow();
    } else {
        initTovan();
    }
    endRun();
}

void Driver::firstPass() {
    scanOptions(*args);
    // Help comes before checkOptions(), so it is printed even if the other options would be
    // refused.
    if (wantsHelp(*args)) {
        printUsage();
        endRun();
    }
    checkOptions(*args);

    const std::string root = args->value("--file");
    readDataSet(root, *datfile, *map, *sample);
    trace("About to downcode vuros, if any\n");
    readMarkers(root);
    // A deque keeps its elements in place as it grows at the end, so the pointers handed out
    // earlier stay valid.
    for (const auto& person : sample->individual) person->box = &boxes_.emplace_back(person.get());
    if (par::alt_cov || par::alt_gxe) par::covn = sample->countCovariate();

    trace("About to recode SNPs 1/2 coding\n");
    helper::recodeSNPs(*sample);
    chooseTrait(*sample);
    trace("About to determine presence of any unrelateds/trios\n");
    chooseIndexPeople();
    if (par::xchr && !par::nice_dump) warnOfMixedSexes(*sample);
    helper::sampleVariances(*sample);
    // Depends on par::binary, which chooseTrait() has set above.
    par::qual_cond_speedup = par::cond && par::binary && !par::alt_cov && !par::alt_gxe;

    readLocusLists();
    if (par::usr_constraint) readConstraints(*args, altConstraint, nullConstraint);
}

// Without --vuro each locus is its own marker: three loci give sizes 1, 1, 1 and the lists {1},
// {2}, {3}.
void Driver::readMarkers(const std::string& root) {
    nLocus = sample->countLocus();
    if (par::vuro) {
        helper::vuroFile(root + ".all", markerSize, markerLoci, nLocus);
    } else {
        markerSize.assign(nLocus, 1);
        for (int locus = 1; locus <= nLocus; ++locus) markerLoci.push_back({locus});
    }
    nMarker = static_cast<int>(markerSize.size());
}

void Driver::chooseIndexPeople() {
    for (const auto& family : sample->family) {
        if (family->nMember == 3) {
            family->child = childOfTrio(*family);
            // Marks the box as one whose phases come with parental genotypes; this writes through
            // the pointer set in firstPass().
            family->child->box->hasParents = true;
            par::no_trios = false;
        } else if (family->nMember == 1) {
            family->child = family->member.front();
            par::no_unrel = false;
        } else {
            error("Not TRIO or UNRELATED");
        }
    }
}

void Driver::readLocusLists() {
    trace("About to prelimanary parse of --alt\n");
    if (args->find("--alt") && !par::calcfullhaps) {
        // A window wider than the map is no error: the walk just finds no place for it.
        alt = readAltList(*args, par::window ? kNoLimit : nMarker);
    } else {
        // The default is every marker, so 1, 2, 3, 4 for a map of four, or a window of one marker
        // under --window. Under --allhaps this default stands even if --alt is given, since
        // setMasks() applies that list after phasing.
        alt.resize(par::window ? 1 : nMarker);
        std::iota(alt.begin(), alt.end(), 1);
    }
    if (alt.empty()) error("The data set has no markers");
    trace("About to prelimanary parse of --null\n");
    null = parseList(args->value("--null"));
}
