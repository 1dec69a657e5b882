/*
 * Prints the program's diagnostic dumps and the --phase listing to standard output, without
 * changing the sample or the haplotype table. Haplotypes are looked up by number in the tables of
 * namespace ind, so these must describe the same window as the phases shown. niceDumper() has
 * distinctLines() merge a person's rows and then prints what is left; that relies on the store's
 * `prob` being filled in the order in which the phases are listed.
 */
#include "analysis/listings.h"

#include <algorithm>
#include <iostream>
#include <map>

#include "analysis/helper.h"
#include "analysis/parameters.h"

namespace {

std::string allelesOf(const CHaplotype& haplotype) {
    std::string text;
    // Nothing separates the alleles, so those of several characters run together.
    for (const std::string& allele : haplotype.allele) text += allele;
    return text;
}

double frequencyOf(const CHaplotype& haplotype) {
    return ind::hapfreq1[ind::numberOf(haplotype)];
}

void displayFrequency(const CHaplotype& haplotype) {
    // Number 0 means that the haplotype was not kept, so dashes are shown in place of a frequency.
    if (ind::numberOf(haplotype) == 0) {
        std::cout << "------";
    } else {
        std::cout << frequencyOf(haplotype);
    }
}

/// Writes "a * b", `equals` and the product of the two frequencies, and returns that. Where
/// fewer than two `chromosomes` count, 1 stands for the others.
double displayProduct(const CPhase& phase, int chromosomes, const char* equals) {
    // With one chromosome it is h2 that counts. Frequencies 0.2 and 0.3 give 0.06 for two
    // chromosomes, 1 * 0.3 = 0.3 for one, and 1 for none.
    const double first = chromosomes < 2 ? 1 : frequencyOf(phase.h1);
    const double second = chromosomes < 1 ? 1 : frequencyOf(phase.h2);
    std::cout << first << " * " << second << equals << first * second;
    return first * second;
}

void dumpKids(const std::vector<CPhase>& phases) {
    for (const CPhase& phase : phases) {
        std::cout << "\n\t kid = ";
        displayPhase3(phase);
    }
    std::cout << '\n';
}

void dumpFamily(const CFamily& family) {
    const auto show = [](const char* label, const CPhase& phase) {
        std::cout << label;
        displayPhase(phase);
    };
    const CIndividual& person = *family.child;
    std::cout << "\n-------------------------------------"
              << (person.box->hasParents ? "\nFamily " : "\nUnrelated ") << family.name
              << "\nIndividual " << family.name << '_' << person.id;
    if (par::binary) {
        std::cout << "\nBinary trait " << person.bt.front();
    } else {
        std::cout << "\nQuantitative trait " << person.qt.front();
    }
    if (!person.box->hasParents) {
        for (const CPhase& phase : person.box->phases) show("\nind phase : ", phase);
    }
    for (const CParentalPhase& configuration : person.box->parentalPhases) {
        show("\npat = ", configuration.paternal);
        show("\nmat = ", configuration.maternal);
        for (const CPhase& phase : configuration.kidPhases) show("\nkid phase : ", phase);
    }
    std::cout << '\n';
}

/// A line of the --phase listing: a person's phase and, for a trio child, its parents' two.
struct PhaseLine {
    // The person's own phase comes first, then for a trio child the father's and the mother's. The
    // pointers lead into the store, so a line is valid only while the store's vectors stay
    // unchanged.
    std::vector<const CPhase*> phases;
    double probability = 0;
};

/// The store's rows; those that differ only in the order within pairs are added to the first.
std::vector<PhaseLine> distinctLines(const CBox& box) {
    std::vector<PhaseLine> lines;
    std::map<std::vector<std::pair<int, int>>, int> lineOfPairs;
    int row = 0;
    const auto add = [&](const std::vector<const CPhase*>& phases) {
        std::vector<std::pair<int, int>> pairs;
        pairs.reserve(phases.size());
        for (const CPhase* phase : phases) {
            // Sorting each pair makes (3, 1) and (1, 3) the same key, so rows of 0.2 and 0.2
            // become one line of 0.4. The pairs keep their places, so exchanging father and mother
            // gives another line. The braces matter: they make minmax return values, where its
            // two-argument form would return references to temporaries.
            pairs.emplace_back(std::minmax({ind::numberOf(phase->h1), ind::numberOf(phase->h2)}));
        }
        // For a known key emplace() changes nothing and returns the existing entry, which holds
        // the index of the first such line. For a new one the size, read before the push, is the
        // index that the line is about to get.
        const auto [entry, isNew] = lineOfPairs.emplace(pairs, lines.size());
        if (isNew) lines.push_back({phases});
        // `prob` is counted from 1 and has an element for each row, merged or not, so the counter
        // advances on every call.
        lines[entry->second].probability += box.prob[++row];
    };
    if (!box.hasParents) {
        for (const CPhase& phase : box.phases) add({&phase});
    }
    // A trio child's rows run through the child's phases within each parental configuration.
    // `prob` has to follow the same nesting, or probabilities would land on the wrong lines.
    for (const CParentalPhase& parents : box.parentalPhases) {
        for (const CPhase& phase : parents.kidPhases) {
            add({&phase, &parents.paternal, &parents.maternal});
        }
    }
    return lines;
}

}  // namespace

void displayPhase2(const CPhase& phase) {
    std::cout << allelesOf(phase.h1) << '\\' << allelesOf(phase.h2) << '\t' << phase.prob;
    // The star marks a phase of probability exactly 0, which is easy to miss among small numbers.
    if (phase.prob == 0) std::cout << " * ";
}

void displayPhase(const CPhase& phase) {
    displayPhase2(phase);
    std::cout << "\t{";
    displayFrequency(phase.h1);
    std::cout << '\\';
    displayFrequency(phase.h2);
    std::cout << '}';
}

void dumpPhase(const std::string& label, const CPhase& phase) {
    std::cout << label;
    displayPhase2(phase);
}

void dumpWindow(const CSample& sample) {
    // The map is walked in the order of its keys, so the haplotypes are not listed by number or
    // frequency.
    for (const auto& [haplotype, number] : ind::hcode) {
        std::cout << allelesOf(haplotype) << "\t = " << ind::hapfreq1[number] << '\n';
    }
    std::cout << "\n----------------\n";
    for (const auto& family : sample.family) dumpFamily(*family);
}

void dumpScoring(const std::vector<CPhase>& phases, const CIndividual& person) {
    dumpKids(phases);
    if (!par::cond) return;
    int row = 0;
    for (const CPhase& phase : phases) {
        std::cout << "\n element " << ++row << " = ";
        displayProduct(phase, helper::isHemizygous(person) ? 1 : 2, "  = ");
    }
}

void dumpScoring(const CParentalPhase& configuration, const CIndividual& child) {
    dumpPhase("\n\n paternal = ", configuration.paternal);
    dumpPhase("\t maternal = ", configuration.maternal);
    dumpKids(configuration.kidPhases);
    std::cout << " version 1 : (not summed to 1 necessarily...\n pat hap  = ";
    // Under --xchr a father passes his X to a daughter but none to a son. A child that is not
    // female therefore counts 0 of the father's chromosomes and a daughter 1; without --xchr both
    // count. With 0.2 and 0.3 for the father and 0.5 and 0.1 for the mother, the final product is
    // 0.05 for a son, 0.015 for a daughter and 0.003 without --xchr.
    const int paternalX = helper::isHemizygous(child) ? 0 : 1;
    const double father = displayProduct(configuration.paternal, par::xchr ? paternalX : 2, " = ");
    std::cout << "\n mat hap  = ";
    const double mother = displayProduct(configuration.maternal, 2, " = ");
    std::cout << "\n pp_prob = " << father * mother;
}

void dumpRows(Stage stage, bool trio, const CColVector& prob, const CMatrix& between,
              const CMatrix& within) {
    const bool before = stage == Stage::kBeforeMerging;
    std::cout << (before ? "\nPRE-COLLAPSE" : "\nPOST-COLLAPSE");
    prob.display();
    std::cout << "\nSum of K = " << prob.sum() << "\nmatrix B";
    between.display();
    // `trio` affects only the layout: the blank before this heading and the length of the closing
    // rule.
    std::cout << (before && !trio ? "\n matrix W" : "\nmatrix W");
    within.display();
    std::cout << '\n' << (trio ? std::string(55, '-') : ' ' + std::string(43, '-') + ' ') << '\n';
}

void helper::niceDumper(const Driver& driver, const CSample& sample) {
    const auto names = [&](const CPhase* phase) {
        return getHapName(driver, phase->h1) + ' ' + getHapName(driver, phase->h2);
    };
    for (const auto& family : sample.family) {
        const CIndividual& person = *family->child;
        int number = 0;
        // Lines are numbered afresh for each person, after merging, so the numbers are not rows of
        // `prob`.
        for (const auto& [phases, probability] : distinctLines(*person.box)) {
            std::cout << family->name << '\t' << person.id << '\t' << ++number << '\t'
                      << names(phases[0]) << "   " << probability;
            // Only a trio child's line has the second and third phase; for others these indices
            // would be out of range.
            if (person.box->hasParents) {
                std::cout << "   [ " << names(phases[1]) << " x " << names(phases[2]) << " ] ";
            }
            std::cout << '\n';
        }
    }
}
