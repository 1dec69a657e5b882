#pragma once

#include <vector>

#include "phasing/fennoxfun.h"
#include "phasing/files.h"
#include "phasing/options.h"

// The iterations of a run. Each reports its progress on standard output unless the run is quiet.
namespace phasing {

/// Adds the loci one at a time, with EM to convergence after each and culling at intervals, and
/// takes the final frequencies. Returns the log-likelihood. Throws a Failure if the pairs outgrow
/// the budget, or if there are no subjects, or culling leaves none.
double phase_loci(Phases& phases, int n_loci, const Options& options, const Budget& budget,
                  Warnings& warnings);

/// Repeats the last EM from `options.restarts` random starting points. Leaves the frequencies of
/// the best solution, which may be the one it was given, and the posteriors that follow from them.
/// Returns that solution's log-likelihood.
double restart_em(Phases& phases, double log_likelihood, const Options& options,
                  Warnings& warnings);

/// Draws imputed data set `number` by a short Markov chain that starts from the frequencies
/// `estimate`, under a Dirichlet prior that moves from its starting to its finishing weight.
void impute(Phases& phases, const std::vector<double>& estimate, int number, const Options& options,
            Variates& variates);

}  // namespace phasing
