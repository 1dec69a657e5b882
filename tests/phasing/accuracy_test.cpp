/*
 * Runs the fennox program on simulated genotypes and compares its tables with an independent
 * solution. The simulator makes a study, exhaustive_em solves it over all haplotypes, and
 * parse_frequencies turns the program's table into the same bit patterns, so that both can be
 * compared by index. The later tests check that a seed fixes the output and that restarts agree
 * with the assignments written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "tools/sandbox.h"
#include "tools/simulator.h"

namespace {

/// Haplotypes are bit patterns: bit i is set for allele 2 at locus i.
using Frequencies = std::map<unsigned, double>;

/// Every ordered pair of haplotypes that fits a genotype.
std::vector<std::pair<unsigned, unsigned>> compatible(const std::string& alleles) {
    const unsigned loci = alleles.size() / 2;
    std::vector<std::pair<unsigned, unsigned>> pairs;
    for (unsigned a = 0; a < 1U << loci; ++a) {
        for (unsigned b = 0; b < 1U << loci; ++b) {
            bool fits = true;
            for (unsigned i = 0; i < loci && fits; ++i) {
                // For genotype 12 this is 1, so exactly one of the two haplotypes must have the
                // bit set. Only the first allele is tested for 0, so a missing genotype is
                // expected to have 0 in that place.
                const unsigned twos = (alleles[2 * i] == '2') + (alleles[2 * i + 1] == '2');
                fits = alleles[2 * i] == '0' || (a >> i & 1) + (b >> i & 1) == twos;
            }
            if (fits) pairs.emplace_back(a, b);
        }
    }
    return pairs;
}

/// The textbook EM: all loci at once, from equal frequencies, with nothing culled.
std::vector<double> exhaustive_em(const sim::Study& study) {
    std::vector<std::vector<std::pair<unsigned, unsigned>>> subjects;
    for (const sim::Person& person : study.people) subjects.push_back(compatible(person.alleles));
    // The starting values need not sum to 1, because each subject's weights are divided by their
    // total.
    std::vector<double> f(1U << study.design.markers, 1);
    for (int iteration = 0; iteration < 500; ++iteration) {
        std::vector<double> next(f.size());
        for (const auto& pairs : subjects) {
            double total = 0;
            for (const auto& [a, b] : pairs) total += f[a] * f[b];
            for (const auto& [a, b] : pairs) {
                // Each subject adds two haplotypes of total weight 1 / N, so the new frequencies
                // sum to 1 over N subjects.
                const double share = f[a] * f[b] / total / (2.0 * subjects.size());
                next[a] += share;
                next[b] += share;
            }
        }
        f = next;
    }
    return f;
}

Frequencies parse_frequencies(const std::string& table, int loci) {
    std::istringstream in(table.substr(table.find('\n')));
    Frequencies frequencies;
    // Skipping blanks first lets the final newline end the loop instead of starting an empty row.
    while (in >> std::ws && !in.eof()) {
        unsigned haplotype = 0;
        // Alleles 1 and 2 become bits 0 and 1, so the row 2 1 2 gives 1 + 4 = 5.
        for (int i = 0, allele = 0; i < loci && in >> allele; ++i) haplotype |= (allele - 1) << i;
        EXPECT_FALSE(frequencies.contains(haplotype));
        in >> frequencies[haplotype];
    }
    return frequencies;
}

// 0.002 is the accuracy that docs/fennox.md states for the default tolerance and culling.
TEST(Accuracy, EveryRouteReachesTheFrequenciesOfAnExhaustiveEm) {
    for (int loci = 3; loci <= 7; ++loci) {
        const sim::Study study = sim::simulate({.seed = 10U + loci,
                                                .unrelated = 400,
                                                .markers = loci,
                                                .haplotypes = 2 * loci,
                                                .decay = 0.75,
                                                .missingRate = 0.03});
        const std::vector<double> expected = exhaustive_em(study);
        const Sandbox box;
        box.write("in", sim::founderGenotypes(study));
        for (const std::string flags :
             {"", "-rv", "-ro -sd 1", "-rs -sd 2", "-mm 3", "-mm 3 -rp"}) {
            SCOPED_TRACE(std::to_string(loci) + " loci " + flags);
            ASSERT_EQ(box.run("fennox in f -ss " + flags).status, 0);
            Frequencies found = parse_frequencies(box.read("f"), loci);
            // A haplotype that is not in the table reads as 0 here, so one that was dropped still
            // has to be within 0.002 of its expected frequency.
            for (unsigned h = 0; h < expected.size(); ++h) {
                EXPECT_NEAR(found[h], expected[h], 0.002);
            }
        }
    }
}

TEST(Accuracy, TheSeedAloneDecidesTheTables) {
    const Sandbox box;
    box.write("in", sim::founderGenotypes(sim::simulate(
                        {.unrelated = 60, .markers = 8, .haplotypes = 20, .missingRate = 0.05})));
    const auto tables = [&](const std::string& flags) {
        // The flags turn on random locus order, random starts, restarts and imputation together,
        // so that each of them has to draw from the seed.
        EXPECT_EQ(box.run("fennox in f a -ss -th 0 -ro -rs -mm 2 -mi 2 " + flags).status, 0);
        return box.read("f") + box.read("a") + box.read("f.002") + box.read("a.002");
    };
    const std::string first = tables("-sd 7");
    EXPECT_EQ(tables("-sd 7"), first);
    EXPECT_NE(tables("-sd 8"), first);
}

// A lone double heterozygote starts on a saddle, between two maxima that restarts fall into.
TEST(Accuracy, RestartsLeaveASaddleAndTheAssignmentsFollowTheBestOne) {
    const Sandbox box;
    box.write("in", "a 1 2 1 2\n");
    for (int restarts = 1; restarts <= 8; ++restarts) {
        const Outcome run = box.run("fennox in f a -ss -q -mm " + std::to_string(restarts));
        // At equal frequencies the genotype has probability 4/16, but at either maximum two
        // haplotypes have frequency 1/2 each, which gives 2/4 and a log likelihood of -0.693.
        EXPECT_NE(run.out.find("\n\nBest solution has log likelihood -0.693\n"), std::string::npos);
        // Both maxima are equally good, so either is accepted. If haplotype 1 1 has frequency 1/2,
        // the first chromosome must be 1 1, and otherwise 1 2.
        const bool coupled = parse_frequencies(box.read("f"), 2)[0] > 0.49;
        EXPECT_NE(box.read("a").find(coupled ? "a\t1\t1\t1\t" : "a\t1\t1\t2\t"), std::string::npos);
    }
}

}  // namespace
