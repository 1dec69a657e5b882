/*
 * Tests one window by fitting an alternate and a null model to the observed data and to each
 * replicate. tovan() builds both models, scores the sample, and only then makes the Candidates,
 * whose likelihoods are built on it. runReplicates() collects one statistic per pass and, on the
 * first, stores the observed estimates in the models. The joint frequencies and the report come
 * last because they take those models.
 */
#include "analysis/tovan.h"

#include <iostream>
#include <optional>
#include <utility>

#include "analysis/fit.h"
#include "analysis/helper.h"
#include "analysis/listings.h"
#include "analysis/output.h"
#include "analysis/parameters.h"
#include "analysis/results.h"
#include "analysis/secondary.h"

namespace {

/// A hypothesis: its model as fitted to the observed data, and its likelihood.
struct Candidate {
    // Members are initialised in the order of their declaration, so `model` must stay above
    // `likelihood`, which is built from the member and not from the moved-from argument.
    Candidate(Model unfitted, const Driver& driver)
        : model(std::move(unfitted)), likelihood(*driver.sample, model, driver) {}

    Fit fit(const Replicate& replicate) {
        likelihood.setReplicate(replicate);
        return fitModel(likelihood);
    }

    void keep(const Fit& observed) {
        model.param = observed.estimates;
        model.minus2LL = observed.minus2LL;
        helper::extractParameters(model);
    }

    Model model;
    CFunction likelihood;
};

void keepCovariance(Candidate& alternate, const Fit& observed) {
    const auto covariance = covarianceOf(observed, alternate.likelihood);
    par::ci = covariance.has_value();
    if (covariance) alternate.model.paramCov = *covariance;
}

/// A group's alleles, with "-" at the markers that the model does not tell apart.
std::string groupName(const Driver& driver, const Model& model, int representative) {
    // Relies on one character per marker: "ACG" with marker 2 not estimated becomes "A-G".
    std::string name = helper::markerAlleles(driver, ind::hap[representative]);
    for (int marker = 1; marker <= ind::nloci; ++marker) {
        if (!model.estimate[marker]) name[marker - 1] = '-';
    }
    return name;
}

/// The secondary statistics of a fit's within-family betas, or failing those its between-family.
std::vector<double> secondaryStatistics(const Driver& driver, Candidate& alternate,
                                        const Fit& fit) {
    const Model& model = alternate.model;
    // Two groups leave a single free beta, so nothing is worked out. Then, as when no covariance
    // can be had, the result is all kNoSecondary.
    const auto covariance =
        model.nGroup > 2 ? covarianceOf(fit, alternate.likelihood) : std::nullopt;
    std::vector<double> statistics(ind::nloci + 2UL, kNoSecondary);
    if (!covariance) return statistics;

    const Layout layout(model);
    // The layout gives the place of group 2's beta. If that is 5, the offset is 3 and group 3 is
    // at 6.
    const int offset = (model.usesWithin() ? layout.within : layout.between) - 2;
    IntArray representatives;
    helper::sub2fullMapping(model, representatives);
    std::vector<std::string> names;
    std::vector<double> betas;
    CMatrix betaCovariance(model.nGroup, model.nGroup);
    for (int g = 1; g <= model.nGroup; ++g) {
        names.push_back(groupName(driver, model, representatives[g]));
        // Group 1 is the baseline: its beta is fixed at 0 and has no estimate to look up, hence no
        // covariances to copy either.
        betas.push_back(g == 1 ? 0 : fit.estimates[offset + g]);
        for (int k = 2; g > 1 && k <= model.nGroup; ++k) {
            betaCovariance[g][k] = (*covariance)[offset + g][offset + k];
        }
    }
    statistics = secondary_analysis(names, betas, betaCovariance);
    if (par::win_all_results) std::cerr << " --> Secondary (global) = " << statistics[0] << '\n';
    return statistics;
}

WindowResults runReplicates(const Driver& driver, Candidate& alternate, Candidate& null) {
    // Settled once for all passes. If it is false the fits still run, and kNotComputable keeps the
    // list at one entry per pass.
    const bool computable = alternate.model.nHap > 1 && alternate.likelihood.terms().nPeople > 0;
    WindowResults results;
    Replicate replicate = observedData(driver);
    // Pass 0 is the observed data. The exit comes before advance(), so par::perm at 100 gives 101
    // statistics and no unused replicate is made.
    for (int r = 0;; advance(replicate, ++r, driver)) {
        const Fit alternateFit = alternate.fit(replicate);
        const Fit nullFit = null.fit(replicate);
        // A -2LL of 210.4 for the null and 204.1 for the alternate give 6.3; more means a better
        // alternate.
        const double statistic = nullFit.minus2LL - alternateFit.minus2LL;
        results.stat.push_back(computable ? statistic : kNotComputable);
        if (par::win_all_results && !par::hs_min_output) {
            std::cerr << "\n  --> permutation " << r << " -2LL = " << statistic << '\t';
        }
        if (r == 0) {
            alternate.keep(alternateFit);
            null.keep(nullFit);
            if (par::ci) keepCovariance(alternate, alternateFit);
        }
        if (par::secondary) {
            results.secondary.push_back(secondaryStatistics(driver, alternate, alternateFit));
        }
        std::cerr << '\r' + int2str(r);
        if (r == par::perm) break;
    }
    return results;
}

/// The blanks are part of a full report, but not of the table of --hs.
void coverProgressCounter() {
    // Ten blanks overwrite a counter of up to ten digits, between two returns to the line's start.
    std::cerr << '\r';
    (par::hs_min_output ? std::cerr : std::cout) << "          ";
    std::cerr << '\r';
}

}  // namespace

WindowResults tovan(Driver& driver, int nHap) {
    ind::rescaleFrequencies();  // under --joint, an earlier test has left its own estimates
    const Model alternateModel = buildModel(Hypothesis::kAlternate, driver, nHap);
    const Model nullModel = buildModel(Hypothesis::kNull, driver, nHap);
    driver.scoreSample(nHap);
    if (par::nice_dump) {
        helper::niceDumper(driver, *driver.sample);
        endRun();
    }
    if (par::cc_freqs) cc_hap_freqs(driver, alternateModel);

    trace("about to loop through permutations...\n");
    Candidate alternate(alternateModel, driver);
    Candidate null(nullModel, driver);
    WindowResults results = runReplicates(driver, alternate, null);
    if (par::joint) jointFrequencies(alternate.model, ind::hapfreq1);

    coverProgressCounter();
    if (!par::window || par::win_all_results) {
        const auto report = par::hs_min_output ? disp_hs_results : disp_results;
        report(driver, alternate.model, null.model, results.stat, results.secondary);
    }
    return results;
}
