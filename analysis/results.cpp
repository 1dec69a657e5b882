/*
 * Turns a pair of fitted models into report text: betas, the likelihood-ratio test, confidence
 * intervals and permutation p-values. Both disp_results and disp_hs_results take their test from
 * RatioTest, which compares the alternate model with the null; only the former goes on to the
 * permutation series, where entry 0 is the observed data and later entries are replicates.
 * Haplotype names and frequencies come from the globals in `ind`, which must still describe the
 * window whose models are printed. cc_hap_freqs needs no test: it tallies the children's phases
 * into the driver's count vectors and prints those.
 */
#include "analysis/results.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>

#include "analysis/helper.h"
#include "analysis/output.h"
#include "analysis/parameters.h"
#include "analysis/permutation.h"
#include "numeric/cmymath.h"

namespace {

// Width of a column. setw pads but does not cut, so a longer item pushes the rest of its line to
// the right.
constexpr int kField = 8;
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

/// Writes the label of a line of the table, in a field as wide as the haplotypes need.
void label(const std::string& text) {
    std::cout << std::left << std::setw(ind::nloci + 6) << text;
}

template <class... Items>
void fields(const Items&... items) {
    ((std::cout << std::left << std::setw(kField) << items), ...);
}

struct RatioTest {
    RatioTest(const Model& alternate, const Model& null)
        : df(alternate.nParam - null.nParam),
          statistic(df == 0 ? 0 : std::max(0.0, null.minus2LL - alternate.minus2LL)) {}

    [[nodiscard]] static bool oneSided() { return par::one_sided_pos || par::one_sided_neg; }

    [[nodiscard]] double pValue() const {
        // Without a difference in parameters there is nothing to test, hence 1; a null model with
        // more parameters than the alternate gives no p-value at all.
        if (df <= 0) return df == 0 ? 1 : kNan;
        // With one degree of freedom, the square root of the statistic is the size of a standard
        // normal deviate, which is what a one-sided test needs.
        return oneSided() ? mymath::norm(std::sqrt(statistic), 0, 1)
                          : mymath::nchi(statistic, df, 0);
    }

    /// To three significant digits.
    [[nodiscard]] std::string pText() const {
        // A stream of its own is free of the report's fixed format: 0.0000123456 comes out as
        // 1.23e-05, where three fixed decimals would show 0.000.
        std::ostringstream text;
        text << std::setprecision(3) << pValue();
        return text.str();
    }

    // Must stay declared before `statistic`, whose initialiser reads it: members are initialised
    // in order of declaration.
    int df;
    // Not below 0, so that its square root exists: if the null fit ends at 100.000 and the
    // alternate at 100.001, the difference of -0.001 counts as 0.
    double statistic;
};

void printHaplotypes(const Driver& driver, const Model& alt, const Model& null) {
    const bool eachHaplotype = par::verbose || par::usr_constraint;
    CVector groupFrequency(alt.nGroup);
    helper::subFrequency(alt, groupFrequency);
    IntArray representatives;
    helper::sub2fullMapping(alt, representatives);
    const auto betas = [](const Model& model, int h) {
        fields(model.betaB[h], " ", model.betaW[h], '[' + int2str(model.hapGroup[h]) + ']');
    };
    // Groups are numbered in order of appearance, unless by a constraint.
    for (int h = 1; h <= alt.nHap; ++h) {
        const int group = alt.hapGroup[h];
        // Haplotypes of one group share their betas, so one row stands for the group and shows the
        // group's frequency. With groups 1, 2, 1 and haplotypes 1 and 2 as representatives,
        // haplotype 3 gets no row. Under a constraint or --verbose each haplotype has a row and
        // its own frequency.
        if (!eachHaplotype && representatives[group] != h) continue;
        label(helper::getHapName(driver, ind::hap[h]));
        fields(eachHaplotype ? ind::hapfreq1[h] : groupFrequency[group]);
        betas(alt, h);
        betas(null, h);
        std::cout << '\n';
    }
}

void printTable(const Driver& driver, const Model& alt, const Model& null) {
    const auto line = [](const char* name, const auto&... items) {
        label(name);
        fields(items...);
        std::cout << '\n';
    };
    std::cout << '\n';
    line("Hap", "Freq", "Alt(B)", " ", "Alt(W)", " ", "Null(B)", " ", "Null(W)");
    line("---", "-----", "------", " ", "------", " ", "-------", " ", "-------");
    printHaplotypes(driver, alt, null);
    line("---", "-----", " ", " ", "------", " ", " ", " ", "-------");
    // The blanks put each model's value under its within-family column.
    line(" ", " ", " ", " ", alt.minus2LL, " ", " ", " ", null.minus2LL);
}

void printCovariates(const Model& alt, const Model& null) {
    std::cout << '\n';
    for (int c = 1; c <= par::covn; ++c) {
        label("cov ");
        std::cout << c;
        fields(" ", " ", " ", alt.covBeta[c]);
        if (null.cov) fields(" ", " ", " ", null.covBeta[c]);
        std::cout << '\n';
    }
}

void printInteractions(const Model& alt, const Model& null) {
    std::cout << '\n';
    for (int c = 1; c <= par::covn; ++c) {
        for (int h = 1; h <= alt.nHap; ++h) {
            label("gxe: cov ");
            std::cout << c << " x hap " << h;
            fields(" ", " ", alt.gxeBeta[c][h]);
            // The null model is read with the alternate's haplotype numbers, so both must cover
            // the same haplotypes.
            if (null.gxe) fields(" ", " ", " ", null.gxeBeta[c][h]);
            std::cout << '\n';
        }
    }
}

void printTest(const RatioTest& test) {
    std::cout << "LRT = " << test.statistic << "\ndf  = " << test.df
              << (RatioTest::oneSided() ? "\np(1) = " : "\np   = ") << test.pText() << '\n';
    if (RatioTest::oneSided() && test.df > 1) {
        std::cout << "warning:: one-sided p-value given for omnibus test\n";
    }
}

void printIntervals(const Model& model) {
    // Half of what the level leaves out goes to each tail: for 0.95 that is (1 - 0.95) * 0.5 =
    // 0.025, a z of about 1.96 in size.
    const double z = mymath::invnorm((1 - par::civ) * 0.5, 0, 1);
    for (int i = 1; i <= model.nParam; ++i) {
        const double estimate = model.param[i];
        const double margin = z * std::sqrt(model.paramCov[i][i]);
        std::cout << "\n[" << i << "] = " << estimate << "\t( " << estimate - margin << ",\t"
                  << estimate + margin << " )";
    }
    std::cout << '\n';
}

void printSeries(const std::vector<double>& stat, const std::vector<std::vector<double>>& secondary,
                 bool withSecondary) {
    // With windows, the observed value is left out and the replicates alone are listed.
    for (std::size_t r = par::window ? 1 : 0; r < stat.size(); ++r) {
        std::cout << (r == 0 ? "ORIG:\t" : "PERM:\t") << stat[r];
        if (withSecondary) std::cout << '\t' << withDecimals(secondary[r][0], r == 0 ? 3 : 8);
        std::cout << '\n';
    }
}

std::string secondaryLabel(int statistic) {
    if (statistic < 2) return statistic == 0 ? "global   " : "large-loc";
    // Statistic 2 belongs to locus 1, so statistic 10 is locus 9 and 11 is locus 10. One space
    // less from there on keeps the label nine characters wide.
    return std::string(statistic <= 10 ? "loc     " : "loc    ") + int2str(statistic - 1);
}

void printSecondary(const std::vector<double>& stat,
                    const std::vector<std::vector<double>>& secondary) {
    std::vector<std::vector<double>> seriesOf(secondary.front().size());
    for (std::size_t t = 0; t < seriesOf.size(); ++t) {
        // `secondary` has a row for each replicate, while the p-values need a series for each
        // statistic, so the table is turned round here; the observed value stays in front.
        for (const auto& ofReplicate : secondary) seriesOf[t].push_back(ofReplicate[t]);
        if (!par::secondary_verbose) continue;
        for (std::size_t r = 1; r < secondary.size(); ++r) std::cout << secondary[r][t] << '\t';
        std::cout << '\n';
    }
    for (int t = 0; t < std::ssize(seriesOf); ++t) {
        const std::vector<double>& series = seriesOf[t];
        const double combined =
            series.front() == kNoSecondary ? 1 : helper::combinedEmpiricalPValue(stat, series);
        std::cout << "\nSecondary: " << secondaryLabel(t)
                  << " : p(emp) = " << withDecimals(empiricalPValue(series), 8)
                  << "  combined = " << withDecimals(combined, 8) << "  (S = " << series.front()
                  << " )" << (t == 1 ? "\n" : "");
    }
    std::cout << '\n';
}

double share(double part, double whole) {
    // A sample without cases, or without controls, has no frequencies for them.
    return whole == 0 ? kNan : part / whole;
}

}  // namespace

void disp_results(const Driver& driver, const Model& alternate, const Model& null,
                  const std::vector<double>& stat,
                  const std::vector<std::vector<double>>& secondary) {
    printTable(driver, alternate, null);
    if (alternate.cov) printCovariates(alternate, null);
    if (alternate.gxe) printInteractions(alternate, null);
    std::cout << "\nProportion of haplotypes covered = " << ind::hapfreq.sum() << '\n';
    printTest(RatioTest(alternate, null));
    if (par::ci) printIntervals(alternate);

    // With two groups the secondary analysis is left out even if it was asked for, and `secondary`
    // is then not read.
    const bool withSecondary = par::secondary && alternate.nGroup > 2;
    if (par::win_all_results) printSeries(stat, secondary, withSecondary);
    // `stat` then holds no replicates, and an empirical p-value would be 1 whatever the data.
    if (par::perm == 0) return;
    std::cout << "\nPrimary analysis : empirical p-value from " << stat.size() - 1
              << " permutations = " << withDecimals(empiricalPValue(stat), 10) << '\n';
    if (withSecondary) printSecondary(stat, secondary);
}

void disp_hs_results(const Driver& driver, const Model& alternate, const Model& null,
                     const std::vector<double>& /*stat*/,
                     const std::vector<std::vector<double>>& /*secondary*/) {
    const int tested = driver.testHap;
    // Haplotype 1 is the reference: its effect is the opposite of that of all others.
    const bool reference = tested == 1;
    // When haplotype 1 is tested, the others share one effect, read from entry 2. If that is 0.3,
    // haplotype 1 is shown with -0.300.
    const auto beta = [&](const CVector& betas) { return reference ? -betas[2] : betas[tested]; };
    if (reference) {
        std::cout << "\n\nN Haplotype Freq      Alt(B)   Alt(W)           Chi-sq  p-value \n";
    }
    const RatioTest test(alternate, null);
    std::cout << tested << '\t' << helper::getHapName(driver, ind::hap[tested]) << "  "
              << ind::hapfreq1[tested] << "  " << std::right << std::setw(kField)
              << beta(alternate.betaB) << ' ' << std::setw(kField) << beta(alternate.betaW)
              << "\t\t" << test.statistic << '\t' << test.pText();
    if (par::model_dom || par::model_rec) {
        // Testing the reference swaps the label too. Scoring the others as dominant separates
        // carriers of at least one other haplotype from people with two copies of haplotype 1,
        // which is the recessive test of haplotype 1; likewise the other way round.
        std::cout << (par::model_dom != reference ? "\tDOM" : "\tREC");
    }
    std::cout << '\n';
}

void cc_hap_freqs(Driver& driver, const Model& model) {
    CVector& cases = driver.caseHapCount;
    CVector& controls = driver.controlHapCount;
    // Starts afresh at this window's number of haplotypes, so counts of an earlier call do not
    // carry over.
    cases = controls = CVector(model.nHap);
    for (const auto& family : driver.sample->family) {
        const CBox& box = *family->child->box;
        const double status = helper::phenotype(*family->child);
        // Missing phenotypes must be dropped before the next step, which takes whatever is not
        // kUnaffected for a case.
        if (helper::isMissing(status) || box.nphase == 0) continue;
        CVector& counts = status == kUnaffected ? controls : cases;
        // Each phase counts by its probability. If two phases have probabilities 0.7 and 0.3 and
        // only the first contains one copy of a haplotype, the child adds 0.7 to its count.
        counts = counts + box.prob.transpose() * box.X;
    }

    std::cout << "\n\nHap     N(case) N(control)      Freq(case) Freq(control)\n";
    for (int h = 1; h <= model.nHap; ++h) {
        std::cout << helper::getHapName(driver, ind::hap[h]) << '\t' << cases[h] << '\t'
                  << controls[h] << "\t\t" << share(cases[h], cases.sum()) << '\t'
                  << share(controls[h], controls.sum()) << '\n';
    }
    std::cout << '\t' << cases.sum() << '\t' << controls.sum() << '\n';
}
