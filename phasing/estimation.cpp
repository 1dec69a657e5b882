/*
 * Runs expectation-maximization over the haplotype pairs, and the restarts and imputations that
 * build on it. All of it works in place on one Phases object, deriving frequencies from posteriors
 * and posteriors from frequencies in turn, so each routine depends on which of the two was
 * refreshed last. phase_loci must come first, because restart_em and impute keep its set of
 * haplotypes and change only the numbers attached to them.
 */
#include "phasing/estimation.h"

#include <limits>
#include <string>

#include "phasing/failure.h"
#include "phasing/report.h"

namespace phasing {
namespace {

/// The input loci in the order in which they are added.
std::vector<int> locus_sequence(int n_loci, const Options& options) {
    const std::vector<int> random = options.random_order ? ranord(n_loci) : std::vector<int>();
    std::vector<int> sequence(n_loci);
    for (int locus = 0; locus < n_loci; ++locus) {
        const int in_line = options.reverse_order ? n_loci - 1 - locus : locus;
        // The value random[locus] is the place of that locus in the sequence, so ranord has to
        // return each of 0 to n_loci - 1 once. A random order overrides a reversed one; reversing
        // three loci gives 2, 1, 0.
        sequence[options.random_order ? random[locus] : in_line] = locus;
    }
    return sequence;
}

/// Iterates from the current posteriors until the log-likelihood, which it returns, stops rising.
/// `step` names this EM in the progress lines and the warnings.
double converge(Phases& phases, const std::string& step, const Options& options,
                Warnings& warnings) {
    const int limit =
        options.max_iterations > 0 ? options.max_iterations : std::numeric_limits<int>::max();
    double previous = 0;
    for (int iteration = 1;; ++iteration) {
        // Callers leave fresh posteriors, so the frequencies are computed first, and the
        // log-likelihood below belongs to them.
        hap_prior(phases, options.prior_threshold);
        const double log_likelihood = hap_posterior(phases);
        if (!options.quiet) show_iteration(step, phases.n_instances(), iteration, log_likelihood);
        // The first iteration has nothing to be compared with, so it counts as rising.
        const bool rising = iteration == 1 || log_likelihood - previous > options.tolerance;
        if (!rising) return log_likelihood;
        if (iteration == limit) {
            warnings.add("No convergence in " + std::to_string(iteration) + " iterations", step);
            return log_likelihood;
        }
        previous = log_likelihood;
    }
}

}  // namespace

double phase_loci(Phases& phases, int n_loci, const Options& options, const Budget& budget,
                  Warnings& warnings) {
    if (phases.pairs.empty()) throw Failure(kInsufficientMemory);
    double log_likelihood = 0;
    for (const int locus : locus_sequence(n_loci, options)) {
        if (hap_expand(phases, locus, budget, options.random_start) == 0) {
            throw Failure(kInsufficientMemory);
        }
        if (!options.quiet) show_expansion(phases.n_phase, phases.n_instances());
        log_likelihood = converge(phases, std::to_string(phases.n_phase), options, warnings);
        // An interval of 5 culls when n_phase is 4, 9, 14 and so on. The interval must not be 0.
        if ((phases.n_phase + 1) % options.cull_interval == 0) {
            log_likelihood = hap_posterior(phases, options.posterior_threshold, warnings);
            if (phases.pairs.empty()) {
                print_nobody_left();
                throw Failure("No subjects left after culling");
            }
        }
    }
    if (!options.quiet) show_final_instances(phases.n_instances());
    hap_prior(phases, options.prior_threshold);
    return log_likelihood;
}

double restart_em(Phases& phases, double log_likelihood, const Options& options,
                  Warnings& warnings) {
    double best = log_likelihood;
    std::vector<double> best_frequencies = hap_prior_save(phases);
    for (int done = 0; done < options.restarts; ++done) {
        if (options.restart_priors) {
            hap_prior_restart(phases);
            // converge starts by computing frequencies from posteriors, so without this call the
            // random frequencies would be overwritten unused.
            hap_posterior(phases);
        } else {
            hap_posterior_restart(phases);
        }
        const std::string step = std::to_string(phases.n_phase) + '/' + zero_padded(done + 1, 4);
        const double reached = converge(phases, step, options, warnings);
        if (reached > best) {
            best = reached;
            // Saved values are matched to haplotypes by index, which holds because a restart
            // neither adds nor removes any.
            best_frequencies = hap_prior_save(phases);
            if (!options.quiet) show_new_best(best);
        }
    }
    hap_prior_restore(phases, best_frequencies);
    hap_posterior(phases);
    return best;
}

void impute(Phases& phases, const std::vector<double>& estimate, int number, const Options& options,
            Variates& variates) {
    const double chromosomes = 2.0 * static_cast<double>(phases.subjects.size());
    const double last_df = options.dirichlet_end * chromosomes;
    // With 10 subjects, weights from 1 down to 0 and 5 steps, df runs 16, 12, 8, 4, 0: the first
    // step is already one fall below the start.
    const double fall = (options.dirichlet_start * chromosomes - last_df) / options.mcmc_steps;
    hap_prior_restore(phases, estimate);
    // Counted from the end, so that rounding cannot keep the last step from using last_df.
    for (int left = options.mcmc_steps - 1; left >= 0; --left) {
        const double df = last_df + left * fall;
        if (!options.quiet) show_imputation_step(number, options.mcmc_steps - left, df);
        // The pairs are drawn from the current frequencies, and the new frequencies from those
        // pairs, so this order cannot be swapped.
        sample_posterior(phases);
        sample_prior(phases, df, variates);
    }
}

}  // namespace phasing
