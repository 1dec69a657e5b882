/*
 * Turns the command line into an Options and refuses settings that cannot work together.
 * parse_options takes the flags out of the words first, then the file names in the order input,
 * frequencies, assignments. check_options must run after it on the same words, because it treats
 * whatever is left there as an error. A refusal is a Failure in both: with the usage text if the
 * line cannot be parsed, with a single sentence if it parses but makes no sense.
 */
#include "phasing/options.h"

#include <iomanip>
#include <sstream>
#include <utility>

#include "phasing/failure.h"

namespace phasing {
namespace {

// Keeps trailing zeros, which a stream drops by default: 0.1 with two decimals gives 0.10.
std::string with_decimals(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

std::string usage(const std::string& program, const Options& o) {
    std::ostringstream text;
    // Without std::fixed the precision counts significant digits, so a threshold of 0.001 shows as
    // 0.001 and not as 0.00.
    text << std::setprecision(2) << "\nUse:\n\n"
         << program << "\t[-i # -k # -l # -mb # -mi # -mm # -nu -nh -pr #  -po # \n"
         << "\t\t -q -ro -rv -rs -sd # -ss -to # -th # -mc # -ds # -de #]"
         << "\n\t\t\tinput-file [output-file output-file]\n"
         << "\nWhere flag settings (and defaults) are:\n\n"
         << "\t-i\tMaximum EM iterations (" << o.max_iterations << ")\n"
         << "\t-k\tCull rare haplotype assignments every k loci (" << o.cull_interval << ")\n"
         << "\t-l\tNumber of loci (if no header line in file)\n"
         << "\t-mb\tMaximum dynamic storage to be allocated, in Mb ("
         << with_decimals(o.megabytes, 1) << ")\n"
         << "\t-mi\tCreate multiple imputed datasets (" << o.imputations << ").  If set >0:\n"
         << "\t  -mc\tNumber of MCMC steps between samples (" << o.mcmc_steps << ")\n"
         << "\t  -ds\tStarting value of Dirichlet prior parameter ("
         << with_decimals(o.dirichlet_start, 2) << "*N)\n"
         << "\t  -de\tFinishing value of Dirichlet prior parameter ("
         << with_decimals(o.dirichlet_end, 2) << "*N)\n"
         << "\t-mm\tRepeat final maximization multiple times (" << o.restarts << ")\n"
         << "\t-nu\tForce numeric coding of alleles in output\n"
         << "\t-nh\tLocus names form first line of input\n"
         << "\t-pr\tPrior (ie population) probability threshold (" << o.prior_threshold << ")\n"
         << "\t-po\tPosterior probability threshold (" << o.posterior_threshold << ")\n"
         << "\t-q\tQuiet operation (off)\n"
         << "\t-ro\tLoci added in random order (off)\n"
         << "\t-rv\tLoci added in reverse order (off)\n"
         << "\t-rs\tRandom starting points for each EM iteration (off)\n"
         << "\t-sd\tSet seed for random number generator (use date+time)\n"
         << "\t-ss\tTab-delimited speadsheet file output (off)\n"
         << "\t-to\tLog-likelihood convergence tolerance (" << o.tolerance << ")\n"
         << "\t-th\tPosterior probability threshold for output (" << std::setprecision(4)
         << o.output_threshold << ")\n";
    return text.str();
}

/// Stops at the first malformed flag and returns false.
bool read_flags(Words& words, Options& o) {
    // The entries point into `o`, so get_flag is given the place for the value along with the
    // name. `of_chain` marks the flags that check_options refuses without -mi.
    const struct {
        const char* name;
        Destination destination;
        bool of_chain = false;
    } flags[] = {
        {"l", &o.allele_fields},
        {"mb", &o.megabytes},
        {"k", &o.cull_interval},
        {"pr", &o.prior_threshold},
        {"po", &o.posterior_threshold},
        {"to", &o.tolerance},
        {"th", &o.output_threshold},
        {"i", &o.max_iterations},
        {"nu", &o.numeric},
        {"nh", &o.name_line},
        {"nf", &o.name_file},
        {"ss", &o.tabs},
        {"rs", &o.random_start},
        {"rp", &o.restart_priors},
        {"ro", &o.random_order},
        {"rv", &o.reverse_order},
        {"sd", &o.seed},
        {"mm", &o.restarts},
        {"mi", &o.imputations},
        {"q", &o.quiet},
        {"mc", &o.mcmc_steps, true},
        {"ds", &o.dirichlet_start, true},
        {"de", &o.dirichlet_end, true},
    };
    // Flags are looked up in table order, whatever their order on the command line.
    for (const auto& flag : flags) {
        const int found = get_flag(words, flag.name, flag.destination);
        if (found == kBadFlag) return false;
        // Recorded apart from the values, because -mc 50 stores the default and could not be told
        // from an absent flag.
        if (found > 0 && flag.of_chain) o.chain_flags_given = true;
    }
    return true;
}

}  // namespace

Options parse_options(Words& words) {
    Options options;
    // A malformed flag ends the parse before a file name is looked for. The usage text needs a
    // program name, and front() may not be called on an empty list, hence the fallback.
    if (!read_flags(words, options) || get_arg(words, options.input_file) == 0) {
        throw Failure(usage(words.empty() ? "fennox" : words.front(), options));
    }
    // Both names are optional, so the results are ignored. The default name applies only if
    // neither is given; a lone output name leaves assignment_file empty, which means not wanted.
    get_arg(words, options.frequency_file);
    get_arg(words, options.assignment_file);
    if (options.frequency_file.empty() && options.assignment_file.empty()) {
        options.frequency_file = "fennox.out";
    }
    return options;
}

void check_options(const Options& o, const Words& words) {
    if (const auto word = unrec(words)) throw Failure("Unexpected flag or argument: " + *word);
    // All the conditions are worked out here, but only the first that holds is reported: -mc 0
    // without -mi gets the message about -mi. An -i below 1 sets no limit, so only a positive -to
    // can end EM: -i 0 with -to 0 is refused, and -i 0 with the default 0.001 passes.
    const std::pair<bool, const char*> checks[] = {
        {o.random_order && o.reverse_order, "-rv and -ro flags cannot both be set"},
        {o.imputations < 1 && o.chain_flags_given,
         "-mc, -ds, -de parameters are only legal if -mi is set"},
        {o.restart_priors && o.restarts < 1, "-rp option only relevant with -mm # option"},
        {o.cull_interval < 1, "-k must be at least 1"},
        {o.max_iterations < 1 && o.tolerance <= 0, "-i must be at least 1 unless -to is positive"},
        {o.mcmc_steps < 1, "-mc must be at least 1"},
    };
    for (const auto& [fails, message] : checks) {
        if (fails) throw Failure(message);
    }
}

}  // namespace phasing
