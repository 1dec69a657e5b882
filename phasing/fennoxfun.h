#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "phasing/files.h"
#include "phasing/genotypes.h"
#include "phasing/variates.h"

// The steps of EM and of multiple imputation, over a set of loci that grows one locus at a time.
// Random steps draw from drand48.
namespace phasing {

/// A distinct haplotype, shared by all the records that carry it.
struct Haplotype {
    double prior = 0;           ///< its frequency
    std::vector<char> alleles;  ///< in input order; kMissing at the loci not yet phased
};

/// A record: one haplotype of one candidate phase pair of one subject.
struct hap_instance {
    int id = 0;            ///< index into Phases::subjects
    int hap = 0;           ///< index into Phases::haplotypes
    double posterior = 0;  ///< the probability of the pair
};

/// A candidate phase pair. Its two posteriors differ only straight after a random start.
struct Pair {
    hap_instance first, second;
};

/// The subjects and the phases that each may have over the `n_phase` loci added so far.
struct Phases {
    /// Before any locus is added, every subject has one pair of the empty haplotype.
    Phases(std::vector<Subject> sample, int n_loci);

    [[nodiscard]] long n_instances() const { return 2 * std::ssize(pairs); }

    std::vector<Subject> subjects;
    std::vector<Pair> pairs;  ///< those of a subject together, subjects in input order
    /// Exactly the haplotypes that the pairs carry, sorted by their alleles in the order in which
    /// the loci were added. Only adding a locus and culling change the list, so an EM iteration
    /// never looks at an allele.
    std::vector<Haplotype> haplotypes;
    int n_phase = 0;
};

/// What the phases may grow to.
struct Budget {
    long instances = std::numeric_limits<long>::max();
    std::size_t bytes = std::numeric_limits<std::size_t>::max();  ///< haplotypes included
};

/// Calls `action` with the pairs of each subject in turn, as a span.
template <class Pairs, class Action>
void for_each_subject(Pairs& pairs, Action action) {
    for (auto begin = pairs.begin(), end = begin; begin != pairs.end(); begin = end) {
        while (end != pairs.end() && end->first.id == begin->first.id) ++end;
        action(std::span(begin, end));
    }
}

/// Compares the haplotypes of two records over the phased loci: -1, 0 or 1.
[[nodiscard]] inline int cmp_hap(const hap_instance& a, const hap_instance& b) {
    return (a.hap > b.hap) - (a.hap < b.hap);
}

/// Orders haplotypes by falling frequency.
[[nodiscard]] inline bool more_probable(const Haplotype* a, const Haplotype* b) {
    return a->prior > b->prior;
}

/// Adds `locus` (input position, from 0): every pair becomes the pairs that fit its subject's
/// genotype there, and shares its posterior among them by Hardy-Weinberg proportions or, with
/// `random_start`, at random. Returns the new number of records, or 0, with nothing changed, if
/// there are none or they would exceed the budget.
[[nodiscard]] long hap_expand(Phases& phases, int locus, const Budget& budget, bool random_start);

/// The M step: frequencies from posteriors. Those below `threshold` become 0, and the others are
/// not rescaled.
void hap_prior(Phases& phases, double threshold);

/// The E step: posteriors from frequencies. Returns the log-likelihood. A subject whose pairs all
/// have weight 0 adds nothing to it, and its posteriors are 0.
double hap_posterior(Phases& phases);

/// The E step with culling: removes the pairs whose posterior is below `threshold`, and returns
/// the log-likelihood of the rest, whose posteriors are rescaled. A subject left with no possible
/// pair is dropped, with a warning.
double hap_posterior(Phases& phases, double threshold, Warnings& warnings);

/// Random frequencies that sum to 1.
void hap_prior_restart(Phases& phases);

/// Random posteriors that sum to 1 for each subject.
void hap_posterior_restart(Phases& phases);

[[nodiscard]] inline long n_unique_haps(const Phases& phases) {
    return std::ssize(phases.haplotypes);
}

/// The distinct haplotypes. The list holds until a locus is added or pairs are culled.
[[nodiscard]] std::vector<const Haplotype*> unique_haps(const Phases& phases);

/// The frequencies as they stand, for hap_prior_restore to put back.
[[nodiscard]] std::vector<double> hap_prior_save(const Phases& phases);
void hap_prior_restore(Phases& phases, const std::vector<double>& saved);

/// Draws one pair for each subject, by the current frequencies. It gets posterior 1, the rest 0.
void sample_posterior(Phases& phases);

/// Draws frequencies from the Dirichlet distribution whose parameters are `df` plus each
/// haplotype's copies among the drawn pairs. A parameter that is not positive gives frequency 0;
/// if none is positive, the frequencies stay as they are.
void sample_prior(Phases& phases, double df, Variates& variates);

/// For debugging: the number of records with an allele other than 0, 1 or 2.
[[nodiscard]] long check_hap(const Phases& phases);

}  // namespace phasing
