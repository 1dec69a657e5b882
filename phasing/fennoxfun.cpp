#include "phasing/fennoxfun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace phasing {
namespace {

constexpr int kUnused = -1;  // in place of a haplotype's index

// An extension's index must fit an int.
constexpr long kMostInstances = std::numeric_limits<int>::max() / 2;

/// The index of haplotype `hap` with one more allele, among all such extensions. It keeps the
/// haplotypes sorted.
int extension(int hap, int allele) {
    return 2 * hap + allele - 1;
}

hap_instance new_hap(int id) {
    return {id, 0, 1.0};
}

/// A copy of a record with one more allele and a share of the posterior.
hap_instance cpy_hap(const hap_instance& record, int allele, double share) {
    return {record.id, extension(record.hap, allele), record.posterior * share};
}

/// Marks a record for remove_killed.
void kill_hap(hap_instance& record) {
    record.hap = kUnused;
}

bool differ(const Pair& pair) {
    return cmp_hap(pair.first, pair.second) != 0;
}

void set_posterior(Pair& pair, double posterior) {
    pair.first.posterior = pair.second.posterior = posterior;
}

void renumber(std::vector<Pair>& pairs, const std::vector<int>& new_index) {
    for (Pair& pair : pairs) {
        pair.first.hap = new_index[pair.first.hap];
        pair.second.hap = new_index[pair.second.hap];
    }
}

// ---- Adding a locus

struct Genotype {
    int a, b;
};

Genotype genotype_of(const Phases& phases, const Pair& pair, int locus) {
    const std::vector<char>& alleles = phases.subjects[pair.first.id].alleles;
    return {alleles[2 * locus], alleles[2 * locus + 1]};
}

/// The ordered genotypes that a pair can take on at the new locus.
struct Branches {
    int count;
    std::array<Genotype, 4> genotypes;
};

/// Two haplotypes that are alike so far make 1/2 and 2/1 one and the same pair.
Branches branches_of(const Pair& pair, Genotype typed) {
    if (typed.a == kMissing) {
        if (differ(pair)) return {4, {{{2, 1}, {1, 2}, {2, 2}, {1, 1}}}};
        return {3, {{{1, 2}, {2, 2}, {1, 1}}}};
    }
    return {typed.a != typed.b && differ(pair) ? 2 : 1, {{typed, {typed.b, typed.a}}}};
}

/// How a record's posterior is split, in the order of the branches.
using Shares = std::array<double, 4>;

Shares expected_shares(int branches, double q) {
    const double p = 1 - q;
    if (branches == 4) return {p * q, p * q, q * q, p * p};
    if (branches == 3) return {2 * p * q, q * q, p * p};
    return branches == 2 ? Shares{0.5, 0.5} : Shares{1};
}

Shares random_shares(int branches) {
    if (branches == 1) return {1};
    Shares draws{};
    std::generate_n(draws.begin(), branches == 2 ? 2 : 4, drand48);
    const double sum = std::accumulate(draws.begin(), draws.end(), 0.0);
    for (double& draw : draws) draw /= sum;
    if (branches == 2) return draws;
    const auto [two_two, one_two, two_one, one_one] = draws;
    if (branches == 3) return {one_two + two_one, two_two, one_one};
    return {two_one, one_two, two_two, one_one};
}

/// What adding a locus will come to.
struct Expansion {
    long n_pairs = 0;
    int n_haplotypes = 0;
    std::vector<int> new_index;  ///< of each extension, or kUnused if no pair will carry it
    double q = 0.5;              ///< frequency of allele 2, with every typed pair counted once
};

Expansion plan_expansion(const Phases& phases, int locus) {
    Expansion plan;
    plan.new_index.assign(2 * phases.haplotypes.size(), kUnused);
    long typed = 0;
    long twos = 0;
    for (const Pair& pair : phases.pairs) {
        const Genotype genotype = genotype_of(phases, pair, locus);
        if (genotype.a != kMissing) {
            typed += 2;
            twos += genotype.a + genotype.b - 2;
        }
        const Branches branches = branches_of(pair, genotype);
        plan.n_pairs += branches.count;
        for (int i = 0; i < branches.count; ++i) {
            plan.new_index[extension(pair.first.hap, branches.genotypes[i].a)] = 0;
            plan.new_index[extension(pair.second.hap, branches.genotypes[i].b)] = 0;
        }
    }
    for (int& index : plan.new_index) {
        if (index != kUnused) index = plan.n_haplotypes++;
    }
    if (typed > 0) plan.q = static_cast<double>(twos) / static_cast<double>(typed);
    return plan;
}

bool fits(const Phases& phases, const Expansion& plan, const Budget& budget) {
    if (2 * plan.n_pairs > std::min(budget.instances, kMostInstances)) return false;
    // The old lists and the new ones exist side by side for a moment.
    constexpr std::size_t kHeapOverhead = 32;
    const std::size_t per_haplotype =
        sizeof(Haplotype) + phases.haplotypes.front().alleles.size() + kHeapOverhead;
    return (phases.pairs.size() + plan.n_pairs) * sizeof(Pair) +
               (phases.haplotypes.size() + plan.n_haplotypes) * per_haplotype <=
           budget.bytes;
}

/// Works from the last pair backwards, so that no pair is overwritten before it has been read.
void expand_pairs(Phases& phases, int locus, const Expansion& plan, bool random_start) {
    std::vector<Pair>& pairs = phases.pairs;
    std::size_t from = pairs.size();
    std::size_t to = plan.n_pairs;
    pairs.resize(to);
    while (from > 0) {
        const Pair pair = pairs[--from];
        const auto [count, genotypes] = branches_of(pair, genotype_of(phases, pair, locus));
        const Shares first = random_start ? random_shares(count) : expected_shares(count, plan.q);
        const Shares second = random_start ? random_shares(count) : first;
        to -= count;
        for (int i = 0; i < count; ++i) {
            pairs[to + i] = {cpy_hap(pair.first, genotypes[i].a, first[i]),
                             cpy_hap(pair.second, genotypes[i].b, second[i])};
        }
    }
    renumber(pairs, plan.new_index);
}

void expand_haplotypes(Phases& phases, int locus, const Expansion& plan) {
    std::vector<Haplotype> extended;
    extended.reserve(plan.n_haplotypes);
    for (int hap = 0; hap < n_unique_haps(phases); ++hap) {
        const bool takes_one = plan.new_index[extension(hap, 1)] != kUnused;
        const bool takes_two = plan.new_index[extension(hap, 2)] != kUnused;
        extended.push_back(std::move(phases.haplotypes[hap]));
        extended.back().alleles[locus] = 1;
        if (takes_one && takes_two) extended.push_back(extended.back());
        if (takes_two) extended.back().alleles[locus] = 2;
    }
    phases.haplotypes = std::move(extended);
}

// ---- Weighing and culling

/// The Hardy-Weinberg probability of a pair, in either order.
double weight(const Pair& pair, const std::vector<Haplotype>& haplotypes) {
    return haplotypes[pair.first.hap].prior * haplotypes[pair.second.hap].prior *
           (differ(pair) ? 2 : 1);
}

/// Gives a subject's pairs posteriors in proportion to `weigh`, and returns the total weight.
template <class Weigh>
double share_out(std::span<Pair> pairs, Weigh weigh) {
    double sum = 0;
    for (Pair& pair : pairs) sum += pair.first.posterior = weigh(pair);
    for (Pair& pair : pairs) set_posterior(pair, sum > 0 ? pair.first.posterior / sum : 0);
    return sum;
}

/// The logarithm of a product of probabilities. A logarithm for every factor would take a third of
/// an EM iteration, so one is taken only when the product is about to underflow.
class LogProduct {
public:
    void multiply(double factor) {
        if (product_ * factor > kSmallest) {
            product_ *= factor;
        } else {
            log_ += std::log(std::exchange(product_, 1)) + std::log(factor);
        }
    }
    [[nodiscard]] double log() const { return log_ + std::log(product_); }

private:
    static constexpr double kSmallest = 1e-300;
    double product_ = 1;  ///< of the factors that are not yet in log_
    double log_ = 0;
};

/// The sum of the posteriors of each haplotype's records.
std::vector<double> expected_copies(const Phases& phases) {
    std::vector<double> copies(phases.haplotypes.size());
    for (const Pair& pair : phases.pairs) {
        copies[pair.first.hap] += pair.first.posterior;
        copies[pair.second.hap] += pair.second.posterior;
    }
    return copies;
}

/// Sets frequencies in proportion to `weights`, unless there is no proportion to take.
void set_priors(Phases& phases, std::vector<double> weights) {
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    if (total <= 0 || !std::isfinite(total)) return;
    for (double& weight : weights) weight /= total;
    hap_prior_restore(phases, weights);
}

/// Removes the pairs with a killed record, and the haplotypes that only they carried.
void remove_killed(Phases& phases) {
    std::erase_if(phases.pairs, [](const Pair& pair) { return pair.first.hap == kUnused; });
    std::vector<int> new_index(phases.haplotypes.size(), kUnused);
    for (const Pair& pair : phases.pairs) {
        new_index[pair.first.hap] = new_index[pair.second.hap] = 0;
    }
    std::vector<Haplotype> kept;
    for (std::size_t hap = 0; hap < new_index.size(); ++hap) {
        if (new_index[hap] == kUnused) continue;
        new_index[hap] = static_cast<int>(kept.size());
        kept.push_back(std::move(phases.haplotypes[hap]));
    }
    phases.haplotypes = std::move(kept);
    renumber(phases.pairs, new_index);
}

}  // namespace

Phases::Phases(std::vector<Subject> sample, int n_loci) : subjects(std::move(sample)) {
    pairs.reserve(subjects.size());
    for (int id = 0; id < std::ssize(subjects); ++id) pairs.push_back({new_hap(id), new_hap(id)});
    if (!pairs.empty()) haplotypes.push_back({0, std::vector<char>(n_loci, kMissing)});
}

long hap_expand(Phases& phases, int locus, const Budget& budget, bool random_start) {
    if (phases.pairs.empty()) return 0;
    const Expansion plan = plan_expansion(phases, locus);
    if (!fits(phases, plan, budget)) return 0;
    expand_pairs(phases, locus, plan, random_start);
    expand_haplotypes(phases, locus, plan);
    ++phases.n_phase;
    return phases.n_instances();
}

void hap_prior(Phases& phases, double threshold) {
    const std::vector<double> copies = expected_copies(phases);
    const double total = std::accumulate(copies.begin(), copies.end(), 0.0);
    for (std::size_t hap = 0; hap < copies.size(); ++hap) {
        const double frequency = total > 0 ? copies[hap] / total : 0;
        phases.haplotypes[hap].prior = frequency < threshold ? 0 : frequency;
    }
}

double hap_posterior(Phases& phases) {
    LogProduct total;
    for_each_subject(phases.pairs, [&](std::span<Pair> pairs) {
        const double likelihood =
            share_out(pairs, [&](const Pair& pair) { return weight(pair, phases.haplotypes); });
        if (likelihood > 0) total.multiply(likelihood);
    });
    return total.log();
}

double hap_posterior(Phases& phases, double threshold, Warnings& warnings) {
    hap_posterior(phases);
    for_each_subject(phases.pairs, [&](std::span<Pair> pairs) {
        const bool dropped = std::none_of(pairs.begin(), pairs.end(), [&](const Pair& pair) {
            return pair.first.posterior > 0 && pair.first.posterior >= threshold;
        });
        if (dropped) {
            warnings.add(
                "Subject " + phases.subjects[pairs.front().first.id].id + " dropped from data ",
                std::to_string(phases.n_phase));
        }
        for (Pair& pair : pairs) {
            if (dropped || pair.first.posterior < threshold) kill_hap(pair.first);
        }
    });
    remove_killed(phases);
    return hap_posterior(phases);
}

void hap_prior_restart(Phases& phases) {
    std::vector<double> draws(phases.haplotypes.size());
    std::generate(draws.begin(), draws.end(), drand48);
    set_priors(phases, std::move(draws));
}

void hap_posterior_restart(Phases& phases) {
    for_each_subject(phases.pairs, [](std::span<Pair> pairs) {
        share_out(pairs, [](const Pair&) { return drand48(); });
    });
}

std::vector<const Haplotype*> unique_haps(const Phases& phases) {
    std::vector<const Haplotype*> list;
    list.reserve(phases.haplotypes.size());
    for (const Haplotype& haplotype : phases.haplotypes) list.push_back(&haplotype);
    return list;
}

std::vector<double> hap_prior_save(const Phases& phases) {
    std::vector<double> saved;
    saved.reserve(phases.haplotypes.size());
    for (const Haplotype& haplotype : phases.haplotypes) saved.push_back(haplotype.prior);
    return saved;
}

void hap_prior_restore(Phases& phases, const std::vector<double>& saved) {
    for (std::size_t hap = 0; hap < saved.size(); ++hap) phases.haplotypes[hap].prior = saved[hap];
}

void sample_posterior(Phases& phases) {
    for_each_subject(phases.pairs, [&](std::span<Pair> pairs) {
        double running_sum = 0;
        for (Pair& pair : pairs) {
            running_sum += weight(pair, phases.haplotypes);
            set_posterior(pair, running_sum);
        }
        const double u = drand48() * running_sum;
        const auto drawn = std::find_if(pairs.begin(), pairs.end() - 1, [u](const Pair& pair) {
            return pair.first.posterior >= u;
        });
        for (Pair& pair : pairs) set_posterior(pair, 0);
        set_posterior(*drawn, 1);
    });
}

void sample_prior(Phases& phases, double df, Variates& variates) {
    std::vector<double> weights = expected_copies(phases);
    for (double& weight : weights) {
        const double shape = df + weight;
        weight = shape > 0 ? variates.rgamma(shape) : 0;
    }
    set_priors(phases, std::move(weights));
}

long check_hap(const Phases& phases) {
    const auto is_corrupt = [&](const hap_instance& record) {
        const std::vector<char>& alleles = phases.haplotypes[record.hap].alleles;
        return std::any_of(alleles.begin(), alleles.end(),
                           [](unsigned char allele) { return allele > 2; });
    };
    long count = 0;
    for (const Pair& pair : phases.pairs) count += is_corrupt(pair.first) + is_corrupt(pair.second);
    return count;
}

}  // namespace phasing
