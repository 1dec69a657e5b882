/*
 * Writes the readable account of a run to standard output. The print functions write text that
 * stays, while the show functions draw progress on one terminal line: each starts with a carriage
 * return, ends without a newline and flushes, since otherwise nothing might appear until later.
 * They share no state but the cursor, which a show function leaves on an unfinished line; text
 * printed next must begin with a newline to get off it.
 */
#include "phasing/report.h"

#include <cstdio>
#include <ctime>

namespace phasing {
namespace {

constexpr const char* kVersion = "1.0, Dec 2026";

// The (.*) stands for the number added to the name for each imputed dataset, as in .001.
void print_output_file(const char* contents, const std::string& name, const Options& options) {
    if (name.empty()) return;
    std::printf("Haplotype %s output to : %10s%s\n", contents, name.c_str(),
                options.imputations > 0 ? "(.*)" : "");
}

}  // namespace

std::string run_date() {
    // ctime returns a static buffer, or null on failure, so the text is copied into a string at
    // once. An empty string tells print_banner that there is no time to show.
    const std::time_t now = std::time(nullptr);
    const char* text = now == -1 ? nullptr : std::ctime(&now);
    return text != nullptr ? text : "";
}

std::string zero_padded(int number, int width) {
    std::string digits = std::to_string(number);
    // The test also keeps the subtraction from wrapping round, as size() is unsigned: 7 at width 3
    // becomes 007, and 1000 stays 1000.
    if (std::ssize(digits) < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

void print_banner(const std::string& date) {
    std::printf("\nFENNOX, Version %s", kVersion);
    if (date.empty()) {
        std::printf(": time not available\n");
    } else {
        // No newline is added, since the text from ctime ends with one.
        std::printf("\nRun on  %s", date.c_str());
    }
}

void print_names(const std::string& source, const std::vector<std::string>& names) {
    std::printf("\nLocus names read from %s:", source.c_str());
    for (const std::string& name : names) std::printf(" %s", name.c_str());
    std::printf("\n");
}

void print_random_choices(const Options& options) {
    if (options.random_order) std::printf("Loci added in random order");
    if (options.reverse_order) std::printf("Loci will be added in reverse oder\n");
    if (options.random_start) {
        std::printf("\nEach EM iteration will be started from a random imputation\n");
    }
}

void print_settings(const Options& options, int n_loci, long n_subjects) {
    std::printf("Subjects read from data file    : %10ld\n", n_subjects);
    // With fewer loci than the interval, such as 4 against the default 5, the culling section is
    // left out.
    if (n_loci >= options.cull_interval) {
        std::printf("\nRare haplotype assignments are culled every %d loci\n",
                    options.cull_interval);
        std::printf("Thresholds for trimming\n");
        std::printf("\tPrior probability       : %10.2g\n", options.prior_threshold);
        std::printf("\tPosterior probability   : %10.2g\n", options.posterior_threshold);
    }
    std::printf("\nEM convergence criteria\n");
    std::printf("\tMaximum iterations      : %10d\n", options.max_iterations);
    std::printf("\tTolerated LLH change    : %10.2g\n", options.tolerance);
    if (options.restarts > 0) {
        std::printf("Repetions of final EM iteration : %10d\n", options.restarts);
    }
    if (options.imputations > 0) {
        // Two for each subject, so 100 subjects and the default start of 0.1 show 20.00. This is
        // the N of the usage text.
        const double chromosomes = 2.0 * static_cast<double>(n_subjects);
        std::printf("Multiple imputed datasets       : %10d\n", options.imputations);
        std::printf("\tMCMC steps              : %10d\n", options.mcmc_steps);
        std::printf("\tStarting Dirichlet df   : %10.2f\n", options.dirichlet_start * chromosomes);
        std::printf("\tFinishing Dirichlet df  : %10.2f\n", options.dirichlet_end * chromosomes);
    }
    print_output_file("frequencies", options.frequency_file, options);
    print_output_file("assignments", options.assignment_file, options);
}

void print_nobody_left() {
    std::printf("\nAll subjects dropped from data\n");
}

void print_imputed_files(const Options& options) {
    // The last number is padded to three digits, so 12 imputations read .001 ... .012.
    if (!options.frequency_file.empty()) {
        const char* name = options.frequency_file.c_str();
        std::printf("\nSamples from posterior distribution of haplotype frequencies ");
        std::printf("written to \n\tfiles %s.001 ... %s.%03d\n", name, name, options.imputations);
    }
    if (!options.assignment_file.empty()) {
        const char* name = options.assignment_file.c_str();
        std::printf("Multiply imputed datasets written to files %s.001 ... %s.%03d\n", name, name,
                    options.imputations);
    }
}

// Looks up a coding for each of the n_loci loci, so `codes` must already reach that far.
void print_recoding(const Loci& loci) {
    std::printf("\nNumerical recoding of alleles was forced:\n");
    bool recoded = false;
    for (int locus = 0; locus < loci.n_loci; ++locus) {
        const locus_code& code = loci.codes[locus];
        if (code.type != locus_code::Type::kLetters) continue;
        recoded = true;
        std::printf("%s: \t", loci.label(locus).c_str());
        if (code.letter1 != 0) std::printf("1=%c", code.letter1);
        // Still 0 if only one letter was seen at the locus; the line then ends after the first, as
        // in 1=A.
        if (code.letter2 != 0) std::printf(", 2=%c", code.letter2);
        std::printf("\n");
    }
    if (!recoded) std::printf("\t... but no recoding was necessary\n");
}

void show_expansion(int n_phase, long n_instances) {
    // "(sorting)" fills nine columns, as do EM and its seven-wide number in show_iteration, which
    // therefore covers it completely.
    std::printf("\r%11d\t%12ld\t%9s", n_phase, n_instances, "(sorting)");
    std::fflush(stdout);
}

void show_iteration(const std::string& step, long n_instances, int iteration,
                    double log_likelihood) {
    std::printf("\r%11s\t%12ld\tEM%7d\t%14.3f", step.c_str(), n_instances, iteration,
                log_likelihood);
    std::fflush(stdout);
}

void show_final_instances(long n_instances) {
    // With tab stops every eight columns, two tabs reach the column where the count of
    // show_iteration starts, so only the count is overwritten.
    std::printf("\r\t\t%12ld", n_instances);
    std::fflush(stdout);
}

void show_new_best(double log_likelihood) {
    // Tabs move the cursor without erasing, so the last iteration stays visible to the left of the
    // value in brackets.
    std::printf("\r\t\t\t\t\t\t\t\t(%.3f)", log_likelihood);
    std::fflush(stdout);
}

void show_imputation_step(int number, int step, double df) {
    // The minimum widths let a shorter number cover a longer one from the step before.
    std::printf("\r%10d\t%7d\t%12.2f", number, step, df);
    std::fflush(stdout);
}

}  // namespace phasing
