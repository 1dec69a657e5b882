#pragma once

#include <string>

#include "phasing/cline.h"

namespace phasing {

/// The settings of a run, with their defaults. docs/fennox.md describes the flags.
struct Options {
    int allele_fields = 0;               ///< -l
    double megabytes = 0;                ///< -mb
    int cull_interval = 5;               ///< -k
    double prior_threshold = 0;          ///< -pr
    double posterior_threshold = 0.001;  ///< -po
    double tolerance = 0.001;            ///< -to
    double output_threshold = 1;         ///< -th
    int max_iterations = 100;            ///< -i; below 1, no limit
    bool numeric = false;                ///< -nu
    bool name_line = false;              ///< -nh
    std::string name_file;               ///< -nf
    bool tabs = false;                   ///< -ss
    bool random_start = false;           ///< -rs
    bool restart_priors = false;         ///< -rp
    bool random_order = false;           ///< -ro
    bool reverse_order = false;          ///< -rv
    long seed = 0;                       ///< -sd
    int restarts = 0;                    ///< -mm
    int imputations = 0;                 ///< -mi
    bool quiet = false;                  ///< -q
    int mcmc_steps = 50;                 ///< -mc
    double dirichlet_start = 0.1;        ///< -ds
    double dirichlet_end = 0;            ///< -de
    bool chain_flags_given = false;      ///< any of -mc, -ds and -de

    std::string input_file;
    std::string frequency_file;   ///< empty if not wanted
    std::string assignment_file;  ///< empty if not wanted
};

/// Consumes the flags and the file names. Throws a Failure with the usage text if a flag is
/// malformed or no input file is named.
[[nodiscard]] Options parse_options(Words& words);

/// Throws a Failure if a word is left over, flags contradict each other or a count is unusable.
void check_options(const Options& options, const Words& words);

}  // namespace phasing
