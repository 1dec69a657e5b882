#pragma once

#include <string>
#include <vector>

#include "phasing/genotypes.h"
#include "phasing/options.h"

// The longer passages of what a run says on standard output.
namespace phasing {

/// The local time, with a line end, or nothing if there is no clock.
[[nodiscard]] std::string run_date();

/// A number that is not negative, with zeros in front to make at least `width` digits.
[[nodiscard]] std::string zero_padded(int number, int width);

void print_banner(const std::string& date);
void print_names(const std::string& source, const std::vector<std::string>& names);
void print_random_choices(const Options& options);
void print_settings(const Options& options, int n_loci, long n_subjects);
/// tovan knows by this line that the run failed only for want of subjects after culling.
void print_nobody_left();
void print_imputed_files(const Options& options);
void print_recoding(const Loci& loci);

// Progress lines, each of which overwrites the one before on a console.
void show_expansion(int n_phase, long n_instances);
void show_iteration(const std::string& step, long n_instances, int iteration,
                    double log_likelihood);
void show_final_instances(long n_instances);
void show_new_best(double log_likelihood);
void show_imputation_step(int number, int step, double df);

}  // namespace phasing
