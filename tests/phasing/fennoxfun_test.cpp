/*
 * Checks phasing on samples of one or two loci whose answers can be worked out by hand.
 * phases_of() turns genotype strings into Phases and adds loci one at a time; the tests then run
 * steps of EM or imputation on that object, where each step changes the frequencies or posteriors
 * that a later one reads. Frequencies therefore have to be set, by hap_prior() or
 * hap_prior_restore(), before posteriors are computed from them.
 */
#include "phasing/fennoxfun.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "phasing/tables.h"

namespace phasing {
namespace {

using testing::DoubleEq;
using testing::ElementsAre;
using testing::Pointwise;

/// Subjects a, b, ... from genotypes such as "1200", with the first `n_phase` loci added.
Phases phases_of(const std::vector<std::string>& genotypes, int n_phase) {
    std::vector<Subject> subjects;
    for (const std::string& genotype : genotypes) {
        subjects.push_back({std::string(1, static_cast<char>('a' + subjects.size())), {}});
        // The digit 0 stands for an untyped allele, which the expansion fills with both 1 and 2.
        for (const char c : genotype) subjects.back().alleles.push_back(static_cast<char>(c - '0'));
    }
    // Two characters make a locus, so "1200" has two; the first genotype sets the number for all
    // subjects.
    Phases phases(subjects, static_cast<int>(genotypes.front().size() / 2));
    for (int locus = 0; locus < n_phase; ++locus) {
        // A result of 0 means that the locus was not added.
        EXPECT_GT(hap_expand(phases, locus, {}, false), 0);
    }
    return phases;
}

/// The pairs of one subject, as "11/22 0.5".
std::vector<std::string> pairs_of(const Phases& phases, int id) {
    std::vector<std::string> texts;
    for (const Pair& pair : phases.pairs) {
        if (pair.first.id != id) continue;
        std::ostringstream text;
        // A locus that has not been added prints as 0, hence texts such as "10/20".
        for (const int allele : phases.haplotypes[pair.first.hap].alleles) text << allele;
        text << '/';
        for (const int allele : phases.haplotypes[pair.second.hap].alleles) text << allele;
        text << ' ' << pair.first.posterior;
        texts.push_back(text.str());
    }
    return texts;
}

TEST(Expansion, SplitsEachPairByHardyWeinbergProportions) {
    // Allele 2 has frequency 0.25 at the second locus.
    const Phases phases = phases_of({"1212", "1111", "1200", "2200"}, 2);
    EXPECT_THAT(pairs_of(phases, 0), ElementsAre("11/22 0.5", "12/21 0.5"));
    EXPECT_THAT(pairs_of(phases, 1), ElementsAre("11/11 1"));
    // Untyped at the second locus, 12/22 gets 0.25 * 0.25 = 0.0625, 11/21 gets 0.75 * 0.75, and
    // the two mixed pairs 0.25 * 0.75 each.
    EXPECT_THAT(pairs_of(phases, 2),
                ElementsAre("12/21 0.1875", "11/22 0.1875", "12/22 0.0625", "11/21 0.5625"));
    // With 2/2 at the first locus both mixed orders are the same pair, so 21/22 gets 2 * 0.25 *
    // 0.75.
    EXPECT_THAT(pairs_of(phases, 3), ElementsAre("21/22 0.375", "22/22 0.0625", "21/21 0.5625"));
    EXPECT_THAT(pairs_of(phases_of({"00"}, 1), 0), ElementsAre("1/2 0.5", "2/2 0.25", "1/1 0.25"));
}

TEST(Expansion, ARandomStartSplitsEachRecordSeparatelyAndLosesNothing) {
    srand48(1);
    Phases phases = phases_of({"1212", "1200", "2200"}, 1);
    // The subjects expand to 2, 4 and 3 pairs, and each pair is two records.
    ASSERT_EQ(hap_expand(phases, 1, {}, true), 18);
    for_each_subject(phases.pairs, [](std::span<Pair> pairs) {
        double first = 0;
        double second = 0;
        for (const Pair& pair : pairs) {
            EXPECT_NE(pair.first.posterior, pair.second.posterior);
            first += pair.first.posterior;
            second += pair.second.posterior;
        }
        EXPECT_DOUBLE_EQ(first, 1);
        EXPECT_DOUBLE_EQ(second, 1);
    });
}

TEST(Expansion, ChangesNothingWhenTheBudgetIsTooSmall) {
    Phases phases = phases_of({"1200"}, 1);
    // Genotype 1200 needs four pairs, or eight records, so seven are too few and eight just
    // enough.
    EXPECT_EQ(hap_expand(phases, 1, {.instances = 7}, false), 0);
    EXPECT_EQ(hap_expand(phases, 1, {.bytes = 100}, false), 0);
    EXPECT_THAT(pairs_of(phases, 0), ElementsAre("10/20 1"));
    EXPECT_EQ(hap_expand(phases, 1, {.instances = 8}, false), 8);
    EXPECT_EQ(phases.n_phase, 2);
}

TEST(Em, OneIterationAndACullMatchACountByHand) {
    Phases phases = phases_of({"1212", "1111"}, 2);
    hap_prior(phases, 0);
    // The even split left by the expansion counts 0.5 + 2 = 2.5 copies of 11 among 4, and 0.5
    // copies of each other haplotype.
    EXPECT_THAT(hap_prior_save(phases), ElementsAre(0.625, 0.125, 0.125, 0.125));
    // In 64ths, the pairs of a have products 5 and 1, doubled because their haplotypes differ;
    // 11/11 has 25, not doubled.
    EXPECT_DOUBLE_EQ(hap_posterior(phases), std::log(2 * 6 / 64.0) + std::log(25 / 64.0));
    EXPECT_THAT(pairs_of(phases, 0), ElementsAre("11/22 0.833333", "12/21 0.166667"));

    std::ostringstream log;
    Warnings warnings(log);
    // The pair at 1/6 falls below 0.2. It leaves the likelihood as well, so 5 replaces 6, and the
    // remaining pair is rescaled to 1.
    EXPECT_DOUBLE_EQ(hap_posterior(phases, 0.2, warnings),
                     std::log(2 * 5 / 64.0) + std::log(25 / 64.0));
    EXPECT_THAT(pairs_of(phases, 0), ElementsAre("11/22 1"));
    EXPECT_EQ(n_unique_haps(phases), 2);
    EXPECT_EQ(log.str(), "");
}

TEST(Em, TheLogLikelihoodSurvivesAProductThatUnderflows) {
    Phases phases = phases_of(std::vector<std::string>(100, "12"), 1);
    for (const double rare : {0.25, 1e-7, 1e-200, 1e-305}) {
        // Each subject then has probability 2 * 0.5 * rare = rare; a plain product for 1e-7 would
        // be 1e-700, which a double cannot hold.
        hap_prior_restore(phases, {0.5, rare});
        // The tolerance allows for the rounding of 100 terms.
        EXPECT_NEAR(hap_posterior(phases) / (100 * std::log(rare)), 1, 1e-13) << rare;
    }
}

TEST(Em, CullingDropsASubjectWithNoPairLeft) {
    // All its pairs are below the threshold; or all are impossible, and there is no threshold.
    for (const auto& [prior, posterior] : {std::pair{0.0, 0.9}, {0.2, 0.0}}) {
        Phases phases = phases_of({"1212", "1111"}, 2);
        std::ostringstream log;
        Warnings warnings(log);
        hap_prior(phases, prior);
        EXPECT_DOUBLE_EQ(hap_posterior(phases, posterior, warnings), std::log(25 / 64.0));
        EXPECT_EQ(phases.n_instances(), 2);
        EXPECT_EQ(log.str(), "Subject a dropped from data \t(at 2-locus step)\n");
        EXPECT_EQ(warnings.n_warn(), 1);
    }
}

// The tolerances are five standard errors.
TEST(Imputation, DrawsPairsByTheirWeightAndFrequenciesAroundTheCounts) {
    constexpr int kDraws = 20000;
    srand48(1);
    Variates variates;
    Phases phases = phases_of({"1212", "1111"}, 2);
    double first_pair = 0;
    double first_frequency = 0;
    for (int i = 0; i < kDraws; ++i) {
        // sample_prior() overwrites the frequencies, so each round has to start from the same ones
        // again.
        hap_prior_restore(phases, {0.625, 0.125, 0.125, 0.125});
        sample_posterior(phases);
        ASSERT_EQ(phases.pairs[0].second.posterior + phases.pairs[1].second.posterior, 1);
        first_pair += phases.pairs[0].first.posterior;
        sample_prior(phases, 0.5, variates);
        first_frequency += phases.haplotypes[0].prior;
    }
    EXPECT_NEAR(first_pair / kDraws, 5 / 6.0, 0.014);
    // Haplotype 11 has two copies from b and 5/6 on average from a; 0.5 added to each of four
    // haplotypes makes the total 4 + 2 = 6.
    EXPECT_NEAR(first_frequency / kDraws, (2 + 5 / 6.0 + 0.5) / 6, 0.007);

    const std::vector<double> before = hap_prior_save(phases);
    // No count exceeds 4, so adding -10 leaves them all negative, and the old frequencies must
    // stay.
    sample_prior(phases, -10, variates);
    EXPECT_THAT(hap_prior_save(phases), Pointwise(DoubleEq(), before));
}

TEST(Debugging, ListsRecordsAndCountsTheCorruptOnes) {
    Phases phases = phases_of({"1212", "1111"}, 1);
    hap_prior(phases, 0);
    const locus_code letters{locus_code::Type::kLetters, 'A', 'G'};
    std::ostringstream out;
    EXPECT_EQ(hap_list(out, {2, {}, {letters, letters}}, phases), 4);
    EXPECT_EQ(out.str(), "a\t0.75\t1\tA \na\t0.25\t1\tG \nb\t0.75\t1\tA \nb\t0.75\t1\tA \n");
    EXPECT_EQ(check_hap(phases), 0);
    // Three of the four records point at haplotype 0, so one bad allele is counted three times.
    phases.haplotypes[0].alleles[0] = 3;
    EXPECT_EQ(check_hap(phases), 3);
}

}  // namespace
}  // namespace phasing
