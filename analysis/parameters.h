#pragma once

/// The settings of a run, with their defaults. They are written while the options are read and
/// the sample is prepared, and only read afterwards, except where noted.
namespace par {

// Output
inline bool verbose = false;            ///< every haplotype's row, and the minimisers' trace
inline bool dump = false;               ///< listings of phases and design rows
inline bool debug = false;              ///< progress lines
inline bool nice_dump = false;          ///< list the first window's phases and stop
inline bool keep_fennox_files = false;  ///< leave the phasing files in the working directory
inline bool hs_min_output = false;      ///< one line for each haplotype-specific test
inline bool cc_freqs = false;           ///< haplotype frequencies in cases and controls
inline bool ci = false;                 ///< cleared for good once a fit has no covariance matrix
inline double civ = 0.95;               ///< level of the confidence intervals
inline bool one_sided_pos = false;
inline bool one_sided_neg = false;

// Windows
inline bool window = false;
inline int winstep = 1;
inline int bp_gap = 100000;  ///< widest distance between neighbours in a window, in base pairs
inline bool win_all_results = false;

// Phasing
inline double threshold = 0.0;       ///< posterior threshold, relative to a person's best pair
inline double abs_threshold = 0.01;  ///< lowest frequency of a kept haplotype
inline bool xchr = false;
inline bool vuro = false;          ///< the two-allele loci of a recoded marker count as one marker
inline bool calcfullhaps = false;  ///< phase every locus, though only some are tested
inline int recomb = 0;             ///< recombinations allowed in one transmission

// Scoring
inline bool model_dom = false;
inline bool model_rec = false;
inline bool weight = true;                  ///< a row for each phase; otherwise one expected row
inline bool collapse_phase_speedup = true;  ///< merge a person's identical rows
inline int uninform_threshold = 128;        ///< a person with this many rows is set aside

// The two models
inline bool alt_between = false;
inline bool alt_within = false;
inline bool alt_total = true;
inline bool alt_cov = false;
inline bool alt_gxe = false;
inline bool null_between = false;
inline bool null_within = false;
inline bool null_total = true;
inline bool null_cov = false;
inline bool null_gxe = false;
inline bool usr_constraint = false;  ///< groups come from lists; also set by hap_specific tests
inline bool hap_specific = false;    ///< one test for each haplotype against the others

// The likelihood
inline bool fix_mean = false;
inline double fixed_mean = 0.0;  ///< the trait's mean, or the log odds of its prevalence
inline bool fix_var = false;
inline double fixed_var = 1.0;
inline bool cond = false;              ///< condition on the trait
inline bool joint = false;             ///< estimate the frequencies along with the betas
inline bool no_between_trios = false;  ///< trio children inform the within-family betas only

// What the sample turned out to be
inline bool binary = true;
inline int covn = 0;  ///< number of covariates in the models
inline bool no_trios = true;
inline bool no_unrel = true;
/// A denominator of `cond` depends on affection alone. Nothing reads it: Terms pools equal
/// denominators in any case.
inline bool qual_cond_speedup = false;

// Permutations
inline int perm = 0;            ///< number of replicates
inline bool tperm = false;      ///< permute the phenotypes
inline bool gperm = false;      ///< flip the signs of the within-family rows
inline bool prepermute = true;  ///< every window sees the same permuted phenotypes

// Secondary analysis
inline bool secondary = false;
inline bool sec_global = true;  ///< a walk is summed up by the global, not the large-loci statistic
inline bool secondary_use_reg = false;
inline bool secondary_verbose = false;

// Minimisers
inline double eps = 0.01;  ///< step of the numerical Hessian, in standard errors
inline double tol = 1e-8;
inline int mxiter = 20000;
inline int sa_temp = 5;
inline int sa_cycle = 5;
inline double sa_decline = 0.6;
inline int sa_mxiter = 25;
inline int sa_repeat = 1;

}  // namespace par
