/*
 * Checks the ordering of haplotypes and the probability that two parents pass on a child's pair of
 * haplotypes. That probability is compared first with products worked by hand, then with
 * byEnumeration, which adds up the strand patterns one by one. A parent's gamete may change strand
 * between neighbouring loci, at a chance given by the RecombinationTable and at most maxRec times.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "pedigree/chaplotype.h"

namespace {

/// One character for each allele.
CHaplotype haplotype(const std::string& alleles) {
    std::vector<std::string> texts;
    for (const char allele : alleles) texts.emplace_back(1, allele);
    return CHaplotype(texts);
}

CPhase phase(const std::string& paternal, const std::string& maternal) {
    return {haplotype(paternal), haplotype(maternal), 0};
}

TEST(Haplotype, OrdersByAlleleTextLocusByLocus) {
    const auto two = [](const char* a, const char* b) {
        return CHaplotype(std::vector<std::string>{a, b});
    };
    EXPECT_LT(two("1", "10"), two("1", "2"));
    EXPECT_LT(two("1", "2"), two("2", "1"));
    // Joined together, both would read "121"; only comparing "1" with "12" at the first locus
    // tells them apart.
    EXPECT_LT(two("1", "21"), two("12", "1"));
    EXPECT_FALSE(two("1", "2") < two("1", "2"));
}

TEST(Transmission, MatchesProbabilitiesWorkedByHand) {
    // Haldane's function gives (1 - e^(-2d/100)) / 2 = (1 - 0.8) / 2 = 0.1.
    const RecombinationTable theta({0, -50 * std::log(0.8)});  // a fraction of 0.1
    // A gamete starts on either strand with 0.5 and stays on it with 0.9, hence 0.45; a change
    // gives 0.5 * 0.1 = 0.05. The limit holds for each gamete separately: with limit 1 the
    // homozygous family reaches 1, where a joint limit would give 0.99.
    const struct {
        CPhase child, father, mother;
        int maxRec;
        double expected;
    } cases[] = {
        {phase("11", "21"), phase("11", "22"), phase("12", "21"), 0, 0.45 * 0.45},
        {phase("21", "11"), phase("11", "22"), phase("12", "21"), 0, 0},
        {phase("12", "21"), phase("11", "22"), phase("12", "21"), 0, 0},
        {phase("12", "21"), phase("11", "22"), phase("12", "21"), 1, 0.05 * 0.45},
        {phase("11", "11"), phase("11", "11"), phase("11", "11"), 0, 0.81},
        {phase("11", "11"), phase("11", "11"), phase("11", "11"), 1, 1},
        {phase("11", "11"), phase("11", "11"), phase("11", "11"), -1, 0},
        {phase("1", "2"), phase("1", "1"), phase("2", "2"), 0, 1},
        {phase("1", "2"), phase("1", "2"), phase("1", "2"), 3, 0.25},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.child.probGivenParents(c.father, c.mother, theta, c.maxRec), c.expected,
                    1e-15)
            << "case " << &c - cases;
    }
}

/// The definition: a sum over every choice of strand at each locus.
double byEnumeration(const CHaplotype& gamete, const CPhase& parent,
                     const RecombinationTable& theta, int maxRec) {
    const int n = gamete.length;
    double total = 0;
    for (unsigned strands = 0; strands < 1U << n; ++strands) {
        // Bit j marks a change of strand between loci j and j + 1, and the mask drops the top bit,
        // which has no next locus. For n = 5, strands 00011 gives 00010, one change. The shifts
        // need n from 1 to 31.
        const unsigned switches = (strands ^ strands >> 1) & ((1U << (n - 1)) - 1);
        double weight = std::popcount(switches) <= maxRec ? 0.5 : 0;
        for (int j = 0; j < n; ++j) {
            if ((strands >> j & 1 ? parent.h1 : parent.h2).allele[j] != gamete.allele[j]) {
                weight = 0;
            }
            if (j + 1 == n) break;
            weight *= switches >> j & 1 ? theta(j + 1, j + 2) : 1 - theta(j + 1, j + 2);
        }
        total += weight;
    }
    return total;
}

TEST(Transmission, EqualsTheSumOverAllStrandPatterns) {
    const RecombinationTable theta({0, 5, 30, 31, 80});
    const CPhase father = phase("11212", "21122");
    const CPhase mother = phase("12121", "21212");
    // Five loci have four intervals, so limits above 4 must add nothing.
    for (int maxRec = 0; maxRec <= 6; ++maxRec) {
        for (int bits = 0; bits < 32; ++bits) {
            std::string gamete;
            for (int j = 0; j < 5; ++j) gamete += bits >> j & 1 ? '2' : '1';
            // The maternal 12122 follows 12121 for four loci and then needs the other strand, so
            // at limit 0 the products are all 0.
            const CPhase child = phase(gamete, "12122");
            EXPECT_NEAR(child.probGivenParents(father, mother, theta, maxRec),
                        byEnumeration(child.h1, father, theta, maxRec) *
                            byEnumeration(child.h2, mother, theta, maxRec),
                        1e-16)  // rounding alone: the same terms in another order
                << gamete << " with limit " << maxRec;
        }
    }
}

}  // namespace
