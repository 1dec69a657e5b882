/*
 * Carries out one run: it parses the options, reads the loci and subjects, estimates haplotype
 * frequencies, writes the listings and, if asked, draws imputed data sets. The stages run in a
 * fixed order and share a Problem, which holds the loci, the memory budget and the phases that
 * estimation changes in place. The ranking of haplotypes points into that Problem, so no haplotype
 * may be added or removed once it is made. Errors travel as exceptions to run_fennox, which turns
 * them into a message and an exit status.
 */
#include "phasing/fennox.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <new>
#include <utility>

#include "phasing/estimation.h"
#include "phasing/failure.h"
#include "phasing/files.h"
#include "phasing/memory.h"
#include "phasing/options.h"
#include "phasing/report.h"
#include "phasing/tables.h"

namespace phasing {
namespace {

constexpr const char* kWarningsFile = "fennox_warnings";
constexpr const char* kCannotOpenOutput = "Error opening output file";
constexpr double kMegabyte = 1e6;
// Taken off the memory figure before haplotype records are counted, and so also the smallest
// request that is accepted.
constexpr double kReservedMegabytes = 0.5;

// ---- Input

/// The loci, and the input file positioned at its first subject.
struct Input {
    Loci loci;
    // Kept open here so that read_subjects carries on from where the names or the field count left
    // the stream.
    std::unique_ptr<std::istream> file;
};

Input open_genotypes(const Options& options) {
    Loci loci;
    const bool name_file = !options.name_file.empty();
    if (name_file && options.name_line) throw Failure("-nh and -nf cannot be used together");
    if (name_file) {
        loci.names =
            read_name_file(*open_input(options.name_file, "Couldn't open locus name file"));
        print_names("file " + options.name_file, loci.names);
    }
    auto file = open_input(options.input_file, "Couldn't open input file");
    if (options.name_line) {
        // The names are part of the input file, so they have to be read before the first subject.
        loci.names = read_name_line(*file);
        print_names("input file", loci.names);
    }

    // The number of allele fields comes from the locus names if there are any, then from the
    // option, and only then from counting the fields in the file.
    long fields = options.allele_fields;
    if (name_file || options.name_line) {
        fields = 2 * std::ssize(loci.names);
    } else if (fields == 0) {
        // The id is not an allele field: 21 fields leave 20, which makes 10 loci.
        fields = field_count(*file) - 1;
    }
    if (fields <= 0 || fields % 2 != 0) {
        throw Failure(
            "Error in format of input file\n(Should be an id plus two fields for each locus)");
    }
    loci.n_loci = static_cast<int>(fields / 2);
    return {std::move(loci), std::move(file)};
}

std::vector<Subject> read_subjects(Input& input, const Budget& budget) {
    std::vector<Subject> subjects;
    for (Subject subject;;) {
        switch (gt_read(*input.file, input.loci, subject, std::cerr)) {
            case ReadResult::kSubject:
                // This copies the subject, as the same object is passed to the next gt_read.
                subjects.push_back(subject);
                // Each subject starts as one pair, which is two instances, so a sample that cannot
                // fit is stopped while it is being read. With a limit of 1000, the 501st subject
                // ends the run.
                if (2 * std::ssize(subjects) > budget.instances) throw Failure(kInsufficientMemory);
                break;
            case ReadResult::kDataError:
                std::cerr << "Skipping this subject(" << subject.id << ")\n";
                break;
            case ReadResult::kFatal:
                throw Failure("Exiting on data input error");
            case ReadResult::kUnreadableId:
                // An id that cannot be read ends the input without an error, and the subjects read
                // so far are kept.
                std::printf("End of file assumed after %zu subjects\n", subjects.size());
                return subjects;
            case ReadResult::kEndOfFile:
                return subjects;
        }
    }
}

/// A locus that held nothing but "0" is numeric. Any other without an allele stays undecided.
void settle_codings(Loci& loci, Warnings& warnings) {
    // This can be decided only after the last subject has been read, since any later allele could
    // still settle the coding.
    for (int locus = 0; locus < std::ssize(loci.codes); ++locus) {
        locus_code& code = loci.codes[locus];
        if (code.type != locus_code::Type::kUndecided) continue;
        if (code.unreadable) {
            warnings.add("No allele of " + loci.label(locus) +
                         " is 1, 2, A, C, G or T: all read as missing");
        } else {
            code.type = locus_code::Type::kNumeric;
        }
    }
}

// ---- Set-up

double choose_megabytes(double asked, std::size_t available_bytes) {
    const double available = static_cast<double>(available_bytes) / kMegabyte;
    // A request outside this range is not an error: the available amount is reported and used
    // instead.
    if (asked >= kReservedMegabytes && asked <= available) return asked;
    std::printf("Dynamic memory available %.1f Mbyte\n", available);
    return available;
}

long instance_limit(double megabytes, const Loci& loci, const Options& options) {
    std::size_t longest_name = 0;
    for (const std::string& name : loci.names) longest_name = std::max(longest_name, name.size());
    double per_locus = loci.names.empty() ? 3 : 7 + static_cast<double>(longest_name + 1);
    if (options.random_order || options.reverse_order) per_locus += 4;
    // Restarts and imputations raise the cost of a record, so the same memory then holds fewer
    // instances.
    const double per_record = options.restarts > 0 || options.imputations > 0 ? 44 : 36;
    // With 1.5 Mbyte, 100 unnamed loci in input order and no restarts or imputations, this is
    // 1000000 - 300 = 999700 bytes, or 27769 records. If the loci use up the memory the result is
    // zero or negative, and the first subject then fails the check in read_subjects.
    const double bytes = (megabytes - kReservedMegabytes) * kMegabyte - loci.n_loci * per_locus;
    return static_cast<long>(bytes / per_record);
}

/// Restarts alone leave the generator in its default state, and so repeat from run to run.
void seed_generator(const Options& options) {
    if (!options.random_order && !options.random_start && options.imputations <= 0) return;
    // A seed of 0 means that the clock is used; the value is printed so that the run can be
    // repeated.
    const long seed = options.seed != 0 ? options.seed : std::time(nullptr);
    std::printf("Seed for random numbers         : %10ld\n", seed);
    srand48(seed);
}

struct Problem {
    Loci loci;
    Budget budget;
    Phases phases;
};

Problem set_up(const Options& options, Warnings& warnings) {
    const std::size_t available = memavail(1024);
    const double megabytes = choose_megabytes(options.megabytes, available);
    Input input = open_genotypes(options);
    const int n_loci = input.loci.n_loci;
    // The budget holds two separate limits: the instances follow from the chosen megabytes, while
    // the byte limit is all the memory found available.
    const Budget budget{instance_limit(megabytes, input.loci, options), available};
    std::printf("\nNumber of loci                  : %10d\n", n_loci);
    std::printf("Maximum memory usage            : %10.1f Mb\n", megabytes);
    std::printf("Maximum haplotype instances     : %10ld\n", budget.instances);
    // Seeding has to come before estimation, where the random locus order and random starting
    // posteriors are drawn.
    seed_generator(options);
    print_random_choices(options);

    std::vector<Subject> subjects = read_subjects(input, budget);
    settle_codings(input.loci, warnings);
    print_settings(options, n_loci, std::ssize(subjects));
    // The loci and subjects are moved out, so anything that needs them, such as the count printed
    // above, must come earlier.
    return {std::move(input.loci), budget, Phases(std::move(subjects), n_loci)};
}

// ---- Estimates and imputations

/// Returns the haplotypes, most frequent first.
std::vector<const Haplotype*> estimate(Problem& problem, const Options& options,
                                       Warnings& warnings) {
    if (!options.quiet) {
        std::printf("\nProgress of maximum likelihood estimation:\n");
        std::printf("\nLoci Phased\tht instances\tIteration\tLog Likelihood");
        std::printf("\n-----------\t------------\t---------\t--------------\n");
    }
    const double log_likelihood =
        phase_loci(problem.phases, problem.loci.n_loci, options, problem.budget, warnings);
    if (options.restarts > 0) {
        const double best = restart_em(problem.phases, log_likelihood, options, warnings);
        // Unless the run is quiet, restart_em has already shown each improvement.
        if (options.quiet) std::printf("\n\nBest solution has log likelihood %.3f", best);
    }
    std::printf(options.quiet ? "\n" : "\n\n");

    // These pointers go into the vector of haplotypes, so they are taken only after the last locus
    // and the last culling. Restoring or sampling frequencies later rewrites values in place and
    // leaves them valid.
    std::vector<const Haplotype*> ranking = unique_haps(problem.phases);
    // Haplotypes that compare equal stay in the order in which phases holds them.
    std::stable_sort(ranking.begin(), ranking.end(), more_probable);
    return ranking;
}

long write_frequencies(const std::string& name, const std::string& title, const Problem& problem,
                       const std::vector<const Haplotype*>& ranking, const Options& options) {
    std::ofstream file = open_output(name, kCannotOpenOutput);
    if (!options.tabs) file << title;
    const long rows = hap_write(file, problem.loci, ranking, {options.numeric, options.tabs});
    close_output(file, name);
    return rows;
}

long write_assignments(const std::string& name, double threshold, const Problem& problem,
                       const Options& options) {
    std::ofstream file = open_output(name, kCannotOpenOutput);
    const long pairs =
        hap_write(file, problem.loci, problem.phases, threshold, {options.numeric, options.tabs});
    close_output(file, name);
    return pairs;
}

void write_estimates(const Problem& problem, const std::vector<const Haplotype*>& ranking,
                     const Options& options, const std::string& date) {
    // An empty file name means that this listing was not asked for.
    if (const std::string& name = options.frequency_file; !name.empty()) {
        const long rows =
            write_frequencies(name, "fennox listing: " + date, problem, ranking, options);
        std::printf("%ld haplotypes written to output file %s\n", rows, name.c_str());
    }
    if (const std::string& name = options.assignment_file; !name.empty()) {
        const long pairs = write_assignments(name, options.output_threshold, problem, options);
        std::printf("%ld possible assignments to %zu subjects written to output file %s\n", pairs,
                    problem.phases.subjects.size(), name.c_str());
    }
}

void write_imputations(Problem& problem, const std::vector<const Haplotype*>& ranking,
                       const Options& options) {
    if (!options.quiet) {
        std::printf("\nProgress of multiple imputation:\n");
        std::printf("\nImputation\tIP step\t    Prior df");
        std::printf("\n----------\t-------\t    --------\n");
    }
    // Saved once, before the loop, because impute overwrites the frequencies; each data set thus
    // starts from the estimate and not from the previous draw.
    const std::vector<double> frequencies = hap_prior_save(problem.phases);
    Variates variates;
    for (int done = 0; done < options.imputations; ++done) {
        impute(problem.phases, frequencies, done + 1, options, variates);
        const std::string suffix = '.' + zero_padded(done + 1, 3);
        if (!options.frequency_file.empty()) {
            // The ranking is still that of the estimate, so rows keep the same order in every
            // imputed file although the frequencies differ.
            write_frequencies(options.frequency_file + suffix, "", problem, ranking, options);
        }
        if (!options.assignment_file.empty()) {
            // Sampling has left each subject one pair with posterior 1 and the others with 0, so
            // the threshold option for estimated assignments is not used.
            write_assignments(options.assignment_file + suffix, 0, problem, options);
        }
    }
}

void run(Words& words) {
    const Options options = parse_options(words);
    // The warnings file is opened before the options are checked, so it is created even if that
    // check ends the run.
    std::ofstream warnings_file = open_output(kWarningsFile, "Couldn't open warnings file");
    Warnings warnings(warnings_file);
    check_options(options, words);

    const std::string date = run_date();
    print_banner(date);
    if (!date.empty()) warnings_file << "fennox warnings: " << date;

    Problem problem = set_up(options, warnings);
    // The ranking refers to haplotypes inside problem, which therefore has to outlive it and must
    // not be moved.
    const std::vector<const Haplotype*> ranking = estimate(problem, options, warnings);
    write_estimates(problem, ranking, options, date);
    if (options.imputations > 0) write_imputations(problem, ranking, options);

    if (!options.quiet) std::printf("\n");
    if (options.imputations > 0) print_imputed_files(options);
    if (options.numeric) print_recoding(problem.loci);
    close_output(warnings_file, kWarningsFile);
    std::printf("\n");
    if (warnings.n_warn() > 0) {
        std::printf("Note: %ld messages were written to the warnings file\n", warnings.n_warn());
    }
    // Output is buffered, so a full disk may show up only at this flush; without the check the run
    // could report success with its output cut short.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        throw Failure("Error writing standard output");
    }
}

int fail(const char* message) {
    // Flushing first puts the progress printed so far ahead of the message when both streams go to
    // the same place.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", message);
    return EXIT_FAILURE;
}

}  // namespace

int run_fennox(Words words) {
    try {
        run(words);
        return EXIT_SUCCESS;
    } catch (const std::bad_alloc&) {
        // This handler must precede the general one, because bad_alloc is itself a std::exception
        // and would otherwise be reported with the library's own text.
        return fail(kInsufficientMemory);
    } catch (const std::exception& failure) {
        return fail(failure.what());
    }
}

}  // namespace phasing
