/*
 * Turns allele texts into the codes 1 and 2, estimates the moments of traits and covariates, and
 * turns haplotypes back into names. recodeSNPs() fills ACGT, from which getHapName() takes the
 * texts for markers of one locus, so recoding has to come first. It should run once per sample: a
 * second run would store the codes themselves as the texts. getHapName() and markerAlleles() walk
 * a haplotype's alleles in step with the loci of the window's markers.
 */
#include "analysis/helper.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <numeric>

#include "analysis/output.h"
#include "analysis/parameters.h"
#include "numeric/cmymath.h"
#include "numeric/error.h"

namespace {

/// Calls `visit(locus, allele)`, the locus from 0, for every allele that is not missing.
template <class Visitor>
void forEachAllele(CSample& sample, Visitor visit) {
    // The visitor gets references into the sample, so it may rewrite alleles in place, as
    // recodeSNPs() does. A homozygous genotype is visited twice.
    for (const auto& person : sample.individual) {
        for (int locus = 0; locus < sample.countLocus(); ++locus) {
            CLocus& genotype = person->genotype[locus];
            if (genotype.isMissing()) continue;
            visit(locus, genotype.allele1);
            visit(locus, genotype.allele2);
        }
    }
}

// The mean is settled first because the variance is taken around it, even when the mean was given
// and only the variance is estimated. Values 1, 2 and 6 give mean 3 and variance (4 + 1 + 9) / 2 =
// 7. The divisor n - 1 calls for at least two families.
template <class Value>
void estimateMoments(ContinuousVariable& variable, const CSample& sample, Value valueOf) {
    const auto sumOver = [&](auto term) {
        double sum = 0;
        for (const auto& family : sample.family) sum += term(valueOf(*family->child));
        return sum;
    };
    const double n = sample.countFamily();
    if (!variable.meanGiven) variable.mean = sumOver([](double x) { return x; }) / n;
    if (!variable.varGiven) {
        variable.var = sumOver([&](double x) { return mymath::sqr(x - variable.mean); }) / (n - 1);
    }
}

/// "[148]" of "D7S12_[148]".
std::string alleleLabel(const std::string& locusName) {
    const auto bracket = locusName.rfind('[');
    return bracket == std::string::npos ? locusName : locusName.substr(bracket);
}

}  // namespace

void helper::recodeSNPs(CSample& sample) {
    ACGT.assign(sample.countLocus(), {});
    forEachAllele(sample, [](int locus, const std::string& allele) {
        // The order is that of text, not of numbers: "10" is smaller than "9". Both start out
        // empty, which marks a locus where no allele has been seen yet.
        auto& [smallest, largest] = ACGT[locus];
        if (smallest.empty() || allele < smallest) smallest = allele;
        if (allele > largest) largest = allele;
    });

    std::vector<bool> multiAllelic(sample.countLocus());
    // Rewriting needs a pass of its own, since the extremes are known only once everybody has been
    // seen. With a single allele both extremes are equal, and the first test makes it "1".
    forEachAllele(sample, [&](int locus, std::string& allele) {
        if (allele == ACGT[locus][0]) {
            allele = '1';
        } else if (allele == ACGT[locus][1]) {
            allele = '2';
        } else {
            multiAllelic[locus] = true;
        }
    });

    for (int locus = 0; locus < sample.countLocus(); ++locus) {
        const std::string marker = "marker " + sample.locus[locus]->name;
        if (multiAllelic[locus]) {
            warn(marker + " has more than two alleles: recode the data with vuro and use --vuro\n");
        } else if (ACGT[locus][0].empty()) {
            ACGT[locus] = {"Z", "1"};
            warn(marker + " has no genotypes: its alleles Z and 1 are made up, so leave it out\n");
        }
    }
}

void helper::vuroFile(const std::string& file, std::vector<int>& sizes,
                      std::vector<std::vector<int>>& loci, int nLocus) {
    sizes.clear();
    loci.clear();
    std::ifstream in(file);
    // Reading stops at the first thing that is not an integer. A file that cannot be opened gives
    // no sizes, and so fails the check below unless nLocus is 0.
    for (int size = 0; in >> size;) sizes.push_back(size);
    // The sum is taken in long long so that large sizes cannot overflow an int. Negative sizes are
    // tested separately because they could still add up: 3 and -1 make 2.
    if (std::accumulate(sizes.begin(), sizes.end(), 0LL) != nLocus ||
        std::ranges::any_of(sizes, [](int size) { return size < 0; })) {
        error("Something wrong with the .all file...");
    }
    int next = 1;
    // Markers take consecutive loci: sizes 1, 3, 1 give {1}, {2, 3, 4}, {5}.
    for (int size : sizes) {
        std::vector<int>& ofMarker = loci.emplace_back(size);
        std::iota(ofMarker.begin(), ofMarker.end(), next);
        next += size;
    }
}

void helper::sampleVariances(CSample& sample) {
    for (int c = 0; c < sample.countCovariate(); ++c) {
        estimateMoments(*sample.covariate[c], sample, [c](auto& person) { return person.cov[c]; });
    }
    for (int t = 0; t < sample.countQTrait(); ++t) {
        estimateMoments(*sample.qtrait[t], sample, [t](auto& person) { return person.qt[t]; });
    }
}

void helper::summary(const CSample& sample) {
    if (par::nice_dump) return;
    const auto trios = std::ranges::count_if(
        sample.family, [](const auto& family) { return family->child->box->hasParents; });
    std::cout << sample.countFamily() - trios << " individuals w/out parents. " << trios
              << " individuals with parents. ";
    if (par::binary) {
        std::cout << "Binary trait: ";
        if (par::fix_mean) {
            // For a binary trait the fixed mean is a log odds, so 0 is printed as a prevalence of
            // 0.5.
            std::cout << "Prevalence fixed to " << 1 / (1 + std::exp(-par::fixed_mean)) << ". ";
        }
    } else {
        std::cout << "Continuous trait: ";
        if (par::fix_mean) std::cout << "Mean fixed to " << par::fixed_mean << ". ";
        if (par::fix_var) std::cout << "Variance fixed to " << par::fixed_var << ". ";
    }
    std::cout << '\n';
}

std::string helper::getHapName(const Driver& driver, const CHaplotype& haplotype) {
    if (haplotype.length == 0) return "- ";
    std::string name;
    auto allele = haplotype.allele.begin();
    for (int marker : driver.currentWindow().phased) {
        const std::vector<int>& loci = driver.markerLoci[marker - 1];
        for (int locus : loci) {
            // The iterator must advance for every locus, including those that add nothing to the
            // name, or later markers would read the wrong alleles. With texts A and G, a single
            // locus "1" followed by a split marker "1", "2", "1" gives "A" and then the label of
            // that marker's second locus.
            const bool second = *allele++ == "2";
            if (loci.size() == 1) {
                name += ACGT[locus - 1][second ? 1 : 0];
            } else if (second) {
                name += alleleLabel(driver.sample->locus[locus - 1]->name);
            }
        }
    }
    return name + ' ';
}

std::string helper::markerAlleles(const Driver& driver, const CHaplotype& haplotype) {
    std::string alleles;
    auto first = haplotype.allele.begin();
    for (int marker : driver.currentWindow().phased) {
        const int size = driver.markerSize[marker - 1];
        // Alleles "1", "2", "1" of a split marker give '2', the "2" being at place 1. Without any
        // "2" the search ends at `size`, so three loci give '4', a character that no allele of the
        // marker has.
        alleles += size == 1
                       ? first->front()
                       : static_cast<char>('1' + (std::find(first, first + size, "2") - first));
        first += size;
    }
    return alleles;
}

double helper::phenotype(const CIndividual& person) {
    return par::binary ? person.bt.front() : person.qt.front();
}
