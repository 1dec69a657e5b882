#include "pedigree/chaplotype.h"

#include <algorithm>
#include <utility>

namespace {

/// The probability that `parent` passes on `gamete` with at most `maxRec` recombinations. The sum
/// over the 2^n ways to pick a strand at each locus is built up one locus at a time.
double transmission(const CHaplotype& gamete, const CPhase& parent, const RecombinationTable& theta,
                    int maxRec) {
    // Entry r: the gamete matches so far, has recombined r times, and is now on each strand.
    struct Strands {
        double first = 0;
        double second = 0;
    };
    std::vector<Strands> paths(std::min(maxRec, gamete.length) + 1);
    paths[0] = {0.5, 0.5};

    for (int locus = 0; locus < gamete.length; ++locus) {
        const double crossover = locus == 0 ? 0 : theta(locus, locus + 1);
        const bool onFirst = gamete.allele[locus] == parent.h1.allele[locus];
        const bool onSecond = gamete.allele[locus] == parent.h2.allele[locus];
        if (!onFirst && !onSecond) return 0;

        Strands fewer;  // entry r - 1 as it stood at the previous locus
        for (Strands& path : paths) {
            const Strands next = {
                onFirst ? path.first * (1 - crossover) + fewer.second * crossover : 0,
                onSecond ? path.second * (1 - crossover) + fewer.first * crossover : 0};
            fewer = std::exchange(path, next);
        }
    }

    double total = 0;
    for (const Strands& path : paths) total += path.first + path.second;
    return total;
}

}  // namespace

CHaplotype::CHaplotype(std::vector<std::string> alleles)
    : allele(std::move(alleles)), length(static_cast<int>(allele.size())) {}

CPhase::CPhase(CHaplotype paternal, CHaplotype maternal, double probability)
    : h1(std::move(paternal)), h2(std::move(maternal)), prob(probability) {}

double CPhase::probGivenParents(const CPhase& pat, const CPhase& mat,
                                const RecombinationTable& theta, int maxRec) const {
    if (maxRec < 0) return 0;
    return transmission(h1, pat, theta, maxRec) * transmission(h2, mat, theta, maxRec);
}
