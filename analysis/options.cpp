/*
 * Translates the command line into the global settings in par and CSample, and refuses or corrects
 * combinations that cannot be run. scanOptions applies the switches, then the numbers, then the
 * --model letters; checkOptions judges the result, so it has to run afterwards. Within each table
 * entries apply in table order, whatever their order on the command line, so a later entry
 * overrides an earlier one on the same setting. The list readers at the end share leadingInteger
 * with the integer options.
 */
#include "analysis/options.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <sstream>

#include "analysis/output.h"
#include "analysis/parameters.h"
#include "numeric/error.h"
#include "pedigree/csample.h"

namespace {

/// An option that sets, or clears, some flags.
struct Switch {
    const char* name;
    std::vector<bool*> flags;
    // One value serves all the flags of an entry, so an option that sets some and clears others
    // needs several entries, as --sll does.
    bool value = true;
};

/// An option whose next word is a number.
template <class Number>
struct Valued {
    const char* name;
    Number* setting;
};

// Order matters where entries share a flag: --phase comes after --noweight and turns weighting
// back on when both are given.
std::vector<Switch> switches() {
    using namespace par;
    return {
        {"--verbose", {&verbose}},
        {"--dump", {&dump}},
        {"--phase", {&nice_dump}},
        {"--debug", {&debug}},
        {"--keep", {&keep_fennox_files}},
        {"--noweight", {&weight}, false},
        {"--constrain", {&usr_constraint}},
        {"--xchr", {&xchr}},
        {"--dom", {&model_dom}},
        {"--rec", {&model_rec}},
        {"--joint", {&joint}},
        {"--ci", {&ci}},
        {"--vuro", {&vuro}},
        {"--cond", {&cond}},
        {"--allhaps", {&calcfullhaps}},
        {"--largest", {&hap_specific}},
        {"--hap-specific", {&hap_specific}},
        {"--hs", {&hap_specific, &hs_min_output}},
        {"--cc-freqs", {&cc_freqs}},
        {"--sec", {&secondary}},
        {"--second", {&secondary}},
        {"--reg", {&secondary_use_reg}},
        {"--sll", {&secondary}},
        {"--sll", {&sec_global}, false},
        {"--sverbose", {&secondary_verbose}},
        {"--window", {&window}},
        {"--allres", {&win_all_results}},
        {"--cov", {&alt_cov, &null_cov}},
        {"--alt-cov", {&alt_cov}},
        {"--null-cov", {&null_cov}},
        {"--gxe", {&alt_cov, &null_cov, &alt_gxe, &null_gxe}},
        {"--alt-gxe", {&alt_cov, &alt_gxe}},
        {"--null-gxe", {&null_cov, &null_gxe}},
        {"--gxe0", {&alt_gxe, &null_gxe}},
        {"--alt-gxe0", {&alt_gxe}},
        {"--null-gxe0", {&null_gxe}},
        {"--perm", {&tperm}},
        {"--wperm", {&gperm}},
        {"--1", {&one_sided_pos}},
        {"--1+", {&one_sided_pos}},
        {"--1-", {&one_sided_neg}},
        {"--no_preperm", {&prepermute}, false},
        {"--mean", {&fix_mean}},
        {"--prev", {&fix_mean}},
        {"--var", {&fix_var}},
        {"--no_collapse", {&collapse_phase_speedup}, false},
        {"--no_trio_b", {&no_between_trios}},
        // The listing shows every phase, so it needs a row for each.
        {"--phase", {&collapse_phase_speedup}, false},
        {"--phase", {&weight}},
    };
}

// --perm and --wperm store their count in the same setting, so with both given the count of
// --wperm stands. Their switches separately record which kind was asked for.
const Valued<int> kIntegerOptions[] = {
    {"--winstep", &par::winstep},
    {"--gap", &par::bp_gap},
    {"--perm", &par::perm},
    {"--wperm", &par::perm},
    {"--iter", &par::mxiter},
    {"--SAtemp", &par::sa_temp},
    {"--SAcycle", &par::sa_cycle},
    {"--SAiter", &par::sa_mxiter},
    {"--repeat", &par::sa_repeat},
    {"--missing-pheno", &CSample::missing_pheno},
    {"--missing-geno", &CSample::missing_geno},
    {"--uninform", &par::uninform_threshold},
};

// --mean and --var are also switches: the switch fixes the quantity, the entry here supplies its
// value.
const Valued<double> kRealOptions[] = {
    {"--th", &par::threshold},  {"--ap", &par::abs_threshold},     {"--eps", &par::eps},
    {"--tol", &par::tol},       {"--SAdecline", &par::sa_decline}, {"--mean", &par::fixed_mean},
    {"--var", &par::fixed_var},
};

// Text that does not start with a number reads as 0 without complaint; checkRanges catches this
// only for the options it lists.
double realValue(const CArgs& args, const std::string& option) {
    return std::atof(args.value(option).c_str());
}

// strtod leaves `end` at the beginning when it can convert nothing, which tells a missing number
// from a real 0.
bool startsWithNumber(const std::string& text) {
    char* end = nullptr;
    static_cast<void>(std::strtod(text.c_str(), &end));
    return end != text.c_str();
}

// Excludes both ends, where the logit of a prevalence would be infinite, and also NaN, which fails
// every comparison.
bool isProportion(double x) {
    return x > 0 && x < 1;
}

void scanNumbers(const CArgs& args) {
    // A percentage: --at 2 stores 0.02. --ap sets the same threshold as a plain number and, being
    // read later, wins over --at.
    if (args.find("--at")) par::abs_threshold = realValue(args, "--at") / 100;
    for (const auto& [name, setting] : kIntegerOptions) {
        if (args.find(name)) *setting = leadingInteger(args.value(name));
    }
    for (const auto& [name, setting] : kRealOptions) {
        if (args.find(name)) *setting = realValue(args, name);
    }
    // The number after --ci is optional; without one par::civ keeps its earlier value.
    if (startsWithNumber(args.value("--ci"))) par::civ = realValue(args, "--ci");
    if (args.find("--prev")) {
        const double prevalence = realValue(args, "--prev");
        // The fixed mean is on the logit scale: a prevalence of 0.1 becomes ln(0.1 / 0.9), about
        // -2.2. This replaces a value from --mean. A prevalence of 0 or 1 gives an infinity here,
        // which checkRanges refuses later.
        par::fixed_mean = std::log(prevalence / (1 - prevalence));
    }
}

// Accepts the letters in either case and any order, and ignores other characters. All three flags
// are overwritten, so effects not named are switched off.
void scanEffects(const std::string& letters, bool& between, bool& within, bool& total) {
    between = letters.find_first_of("bB") != std::string::npos;
    within = letters.find_first_of("wW") != std::string::npos;
    total = letters.find_first_of("tT") != std::string::npos;
}

/// "bw/w": the alternate's effects, then the null's, which are the alternate's if absent or "0".
void scanModel(const std::string& text) {
    const auto slash = text.find('/');
    const std::string alt = text.substr(0, slash);
    const std::string null = slash == std::string::npos ? "0" : text.substr(slash + 1);
    scanEffects(alt, par::alt_between, par::alt_within, par::alt_total);
    // Other null text without the letters b, w or t gives a null with no effects; only the
    // alternate must have at least one.
    scanEffects(null == "0" ? alt : null, par::null_between, par::null_within, par::null_total);
    if (!par::alt_between && !par::alt_within && !par::alt_total) {
        error("Nonsensical --model for alternate");
    }
}

void refuse(bool condition, const std::string& message) {
    if (condition) error(message);
}

// The refusals come before the correction, so --dom with --rec is still refused without
// --hap-specific. When both are accepted, both flags are cleared, and effectMoments then uses its
// additive branch.
void checkCodings() {
    const bool recoded = par::model_dom || par::model_rec;
    refuse(par::hap_specific && par::secondary,
           "Can only specify --sec in omnibus test mode (i.e. not --largest)");
    refuse(recoded && !par::hap_specific,
           "Can only specify dominant or recessive models for --hap-specific tests");
    refuse(recoded && par::cc_freqs, "Cannot run --cc-freqs with --dom or --rec");
    if (par::model_dom && par::model_rec) {
        warn(
            "set both dominant and recessive models\n"
            "               changing to standard multiplicative model\n");
        par::model_dom = par::model_rec = false;
    }
}

// Changes no setting. It runs after checkCodings so that the warnings on --dom and --rec reflect
// the coding that will be used.
void printWarnings(const CArgs& args) {
    if (par::secondary && par::calcfullhaps) {
        warn("secondary analysis only checked for when --allhaps option is not in effect ** \n");
    }
    if (par::cond && !par::gperm) {
        warn("use the --wperm N option if analysing affected only TDT samples \n");
    }
    if (par::model_dom) warn("first haplotype listed will be REC, all others DOM\n");
    if (par::model_rec) warn("first haplotype listed will be DOM, all others REC\n");
    if (par::cond) {
        warn(
            "should fix mean and variance (--mean, --var) or prevalence (--prev)\n"
            "               when analysing with --cond option\n");
    }
    if (args.find("--prev") && !par::cond) {
        warn("--prev without --cond is valid only if the sample was not selected on the trait\n");
    }
    if (par::window && !par::prepermute) {
        warn("with --no_preperm, the empirical p-values over a --window walk are not valid\n");
    }
}

// Every row is evaluated, but a failed one matters only if its option was given, so default values
// are not judged. The row for --prev precedes the one for --mean because both affect
// par::fixed_mean: a bad prevalence is then reported under its own name.
void checkRanges(const CArgs& args) {
    const struct {
        const char* option;
        bool valid;
        const char* expected;
    } ranges[] = {
        {"--winstep", par::winstep >= 1, "be at least 1"},
        {par::gperm ? "--wperm" : "--perm", par::perm >= 0, "not be negative"},
        {"--prev", isProportion(realValue(args, "--prev")), "lie between 0 and 1"},
        {"--ci", isProportion(par::civ), "lie between 0 and 1"},
        {"--mean", std::isfinite(par::fixed_mean), "be a finite number"},
        {"--var", par::fixed_var > 0 && std::isfinite(par::fixed_var), "be above 0"},
    };
    for (const auto& [option, valid, expected] : ranges) {
        refuse(args.find(option) && !valid,
               std::string(option) + " must " + expected + ", found \"" + args.value(option) + '"');
    }
}

}  // namespace

void scanOptions(const CArgs& args) {
    for (const auto& [name, flags, value] : switches()) {
        if (!args.find(name)) continue;
        for (bool* flag : flags) *flag = value;
    }
    scanNumbers(args);
    // Opposite one-sided requests cancel out, leaving the test two-sided.
    if (par::one_sided_pos && par::one_sided_neg) {
        std::cerr << "Using a two-sided test: you set both --1+ and --1-";
        par::one_sided_pos = par::one_sided_neg = false;
    }
    // Without --model the effects keep the values they already have in par.
    if (args.find("--model")) scanModel(args.value("--model"));
}

bool wantsHelp(const CArgs& args) {
    return args.find("--help") || args.find("-h") || args.arg.empty();
}

// The list is kept by hand, apart from the tables that scanOptions reads, so a new option has to
// be entered in both.
void printUsage() {
    // clang-format off
    const char* const items[] = {
        "[--dump]", "[--alt 1,2,3,4]", "[--null 2,3]", "[--model bwf/bwf]",
        "[--constrain 1,1,1,2/1,1,1,1]", "[--mean 0]", "[--var 1]", "[--prev 0.1]", "[--joint]",
        "[--cond]", "[--window]", "[--winstep 1]", "[--allres]", "[--perm 10000 ]", "[--preperm]",
        "[--wperm 10000 ]", "[--eps 1e-8]", "[--tol 1e-6]", "[--iter 20000]", "[--SAtemp 10]",
        "[--SAcycle 10]", "[--SAdecline 0.8]", "[--SAiter 25]", "[--repeat 1]", "[--noweight]",
        "[--allhaps]", "[--haps]", "{--ignore-parents}", "[--wald]", "[--sec]", "[--sverbose]",
        "[--th 2]", "[--at 2]", "[--cov]", "[--missing-pheno -9]", "[--missing-geno 0]"};
    // clang-format on
    const std::string indent(19, ' ');
    std::cout << "tovan --file {root} [--verbose] \n";
    for (const char* item : items) std::cout << indent << item << " \n";
    std::cout << indent << "[--help]\n"
              << "  where root.ped is a pedigree file\n"
              << "        root.dat is a descriptive data file\n"
              << "        root.map is a map file\n";
}

void checkOptions(const CArgs& args) {
    refuse(!args.find("--file"), "Must specify --file : use --help");
    checkCodings();
    printWarnings(args);
    // A null model with terms the alternate lacks would not be nested in it, and the two fits
    // could not be compared as a restriction of one another. The same holds for the interactions
    // below.
    refuse(par::null_cov && !par::alt_cov,
           "Covariates cannot be specified under the null if not also under the alternate.");
    refuse(par::null_gxe && !par::alt_gxe,
           "Moderators cannot be specified under the null if not also under the alternate.");
    checkRanges(args);
}

int leadingInteger(const std::string& text) {
    using Limits = std::numeric_limits<int>;
    // Text without leading digits gives 0, and "12abc" gives 12. strtoll saturates on overflow and
    // the clamp narrows the result to int, so 3000000000 becomes 2147483647 instead of wrapping.
    return std::clamp<long long>(std::strtoll(text.c_str(), nullptr, 10), Limits::min(),
                                 Limits::max());
}

// Empty text gives an empty list and a trailing comma adds nothing, but an empty item in the
// middle counts as 0: "1,,3" becomes 1, 0, 3.
std::vector<int> parseList(const std::string& text) {
    std::vector<int> values;
    std::istringstream items(text);
    for (std::string item; std::getline(items, item, ',');) values.push_back(leadingInteger(item));
    return values;
}

// Keeps the order and any duplicates as typed. Loci count from 1, so items that parseList turned
// into 0 are refused here too.
std::vector<int> readAltList(const CArgs& args, int nMarker) {
    std::vector<int> markers = parseList(args.value("--alt"));
    refuse(markers.empty(), "--alt needs a list of loci, such as 1,2,3");
    for (int marker : markers) {
        refuse(marker < 1 || marker > nMarker, "Tried to specify a nonexistent locus in --alt");
    }
    return markers;
}
