/*
 * Turns the options into a regression on groups of haplotypes, and translates between its flat
 * parameter vector and named effects. buildModel assigns the groups and sizes `param` by Layout;
 * once `param` holds values, helper::extractParameters unpacks them through a fresh Layout, and
 * the moment functions read the resulting betas. Layout works out positions from the model's flags
 * and group count and from par, so none of these may change between sizing the vector and
 * unpacking it.
 */
#include "analysis/model.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "analysis/parameters.h"
#include "numeric/cmymath.h"
#include "numeric/error.h"
#include "numeric/sequences.h"

namespace {

/// Keeps every product of four frequencies far from underflow.
constexpr double kLowestLogit = -60;

/// The beta of `group` in the block that starts at `block`.
double groupBeta(const Model& model, int block, int group) {
    // The reference group has no slot, so group 2 sits at the block's start: with block 3, group 3
    // reads param[4]. An absent block yields 0 for every group.
    return block == 0 || group == 1 ? 0 : model.param[block + group - 2];
}

void extractBetas(const Model& model, int block, CVector& byGroup, CVector& byHaplotype) {
    byGroup.setCol(model.nGroup);
    byHaplotype.setCol(model.nHap);
    for (int g = 1; g <= model.nGroup; ++g) byGroup[g] = groupBeta(model, block, g);
    for (int h = 1; h <= model.nHap; ++h) byHaplotype[h] = byGroup[model.hapGroup[h]];
}

void extractCovariateBetas(Model& model, const Layout& layout) {
    model.covBeta.setCol(par::covn);
    model.gxeBeta.setRow(par::covn);
    model.gxeBeta.setCol(model.nHap);
    for (int c = 1; c <= par::covn; ++c) {
        model.covBeta[c] = model.cov ? model.param[layout.cov + c - 1] : 0;
        // Each covariate owns nGroup - 1 consecutive slots: with 3 groups and the block at 5,
        // covariate 2 starts at 7.
        const int block = model.gxe ? layout.gxe + (c - 1) * (model.nGroup - 1) : 0;
        for (int h = 1; h <= model.nHap; ++h) {
            model.gxeBeta[c][h] = groupBeta(model, block, model.hapGroup[h]);
        }
    }
}

}  // namespace

Layout::Layout(const Model& model) {
    const auto block = [this](bool present, int size) {
        // Returns the old length plus 1 and extends the length, so the order of the calls below
        // fixes the order in `param`. A binary trait with a free mean, one covariate and between
        // effects on 3 groups gets mean 1, cov 2, between 3 and length 4.
        return present ? std::exchange(length, length + size) + 1 : 0;
    };
    const int betas = model.nGroup - 1;
    mean = block(!par::fix_mean, 1);
    sd = block(!par::binary && !par::fix_var, 1);
    cov = block(model.cov, par::covn);
    gxe = block(model.gxe, par::covn * betas);
    between = block(model.usesBetween(), betas);
    within = model.total ? between : block(model.within, betas);
    logits = block(par::joint, model.nHap);
}

Model buildModel(Hypothesis hypothesis, const Driver& driver, int nHap) {
    const bool alt = hypothesis == Hypothesis::kAlternate;
    Model model;
    model.nHap = nHap;
    model.between = alt ? par::alt_between : par::null_between;
    model.within = alt ? par::alt_within : par::null_within;
    model.total = alt ? par::alt_total : par::null_total;
    model.cov = alt ? par::alt_cov : par::null_cov;
    model.gxe = alt ? par::alt_gxe : par::null_gxe;
    model.estimate = alt ? ind::alt_estimate : ind::null_estimate;
    // A window without haplotypes skips the user's list, which would be rejected as longer than
    // nHap; the other branch then yields one group.
    if (par::usr_constraint && nHap > 0) {
        helper::calcUserReducedHaplotypeNum(alt ? driver.altConstraint : driver.nullConstraint,
                                            nHap, model.hapGroup, model.nGroup);
    } else {
        helper::calcUniqueReducedHaplotypeNum(model.estimate, nHap, model.hapGroup, model.nGroup,
                                              driver);
    }
    // Needs the effect flags and nGroup set above, since they decide the length.
    model.nParam = Layout(model).length;
    model.param = CVector(model.nParam);
    return model;
}

// Maps each logit to a value between 0 and 1, then rescales: three logits of 0 give 0.5 each and
// end as 1/3. Requires par::joint, without which `param` has no logits.
void jointFrequencies(const Model& model, CVector& frequencies) {
    const int logits = Layout(model).logits;
    frequencies.setCol(model.nHap);
    for (int h = 1; h <= model.nHap; ++h) {
        frequencies[h] = 1 / (1 + std::exp(-std::max(model.param[logits + h - 1], kLowestLogit)));
    }
    if (model.nHap > 0) frequencies.multiply(1 / frequencies.sum());
}

Moments effectMoments(const Model& model, const CVector& betas, const CVector& frequencies) {
    if (par::model_dom || par::model_rec) {
        // These codings come with two groups at most: a person has the second one's effect or none.
        double beta = 0;
        double frequency = 0;
        for (int h = 1; h <= model.nHap; ++h) {
            if (model.hapGroup[h] == 1) continue;
            beta = betas[h];
            frequency += frequencies[h];
        }
        // The chance of carrying the second group twice (recessive) or at least once (dominant):
        // at frequency 0.3, 0.09 or 0.3 * 1.7 = 0.51. The effect is then all or nothing, hence the
        // share * (1 - share) in the variance.
        const double share = frequency * (par::model_rec ? frequency : 2 - frequency);
        return {beta * share, mymath::sqr(beta) * share * (1 - share)};
    }
    const double mean = dot(betas, frequencies);
    double variance = 0;
    for (int h = 1; h <= model.nHap; ++h) variance += mymath::sqr(betas[h] - mean) * frequencies[h];
    // The two haplotypes are independent draws whose effects add, so both mean and variance
    // double.
    return {2 * mean, 2 * variance};
}

double explainedMean(const Model& model, const CVector& frequencies, const CSample& sample) {
    double mean = effectMoments(model, model.betaB, frequencies).mean;
    for (int c = 1; model.cov && c <= par::covn; ++c) {
        mean += model.covBeta[c] * sample.covariate[c - 1]->mean;
    }
    return mean;
}

// Adds the parts as if covariates and haplotypes were uncorrelated. Interaction betas do not
// enter.
double explainedVariance(const Model& model, const CVector& frequencies, const CSample& sample) {
    double variance = 0;
    for (int c = 1; model.cov && c <= par::covn; ++c) {
        const double spread = sample.covariate[c - 1]->var;  // not finite for a single family
        if (std::isfinite(spread)) variance += mymath::sqr(model.covBeta[c]) * spread;
    }
    return variance + effectMoments(model, model.betaB, frequencies).variance;
}

double results_calculateExpected(const Driver& driver, const Model& model) {
    return explainedMean(model, ind::hapfreq1, *driver.sample);
}

double results_calculateVariance(const Driver& driver, const Model& model) {
    return explainedVariance(model, ind::hapfreq1, *driver.sample);
}

// Uses up `locus` marker by marker: with marker sizes 1, 3 and 1, locus 4 falls to 3, then to 0,
// and stops at place 2.
int helper::vUroLocusGivenSNP(const Driver& driver, int locus) {
    int place = 0;
    for (int marker : driver.currentWindow().phased) {
        ++place;
        locus -= driver.markerSize[marker - 1];
        if (locus <= 0) break;
    }
    return place;
}

void helper::calcUniqueReducedHaplotypeNum(const BoolArray& mask, int nHap, IntArray& groupOf,
                                           int& nGroup, const Driver& driver) {
    std::map<std::string, int> groups;
    groupOf.resize(nHap);
    for (int h = 1; h <= nHap; ++h) {
        std::string distinguished;
        for (int locus = 1; locus <= ind::hap[h].length; ++locus) {
            if (mask[vUroLocusGivenSNP(driver, locus)]) {
                distinguished += ind::hap[h].allele[locus - 1];
            }
        }
        // An existing key keeps its number; a new one takes the next, so haplotype 1 is always in
        // group 1. With only the first of two markers flagged, 11, 12 and 21 get groups 1, 1 and
        // 2.
        groupOf[h] = groups.emplace(distinguished, groups.size() + 1).first->second;
    }
    // At least 1 even without haplotypes, so that Layout never sees a negative number of betas.
    nGroup = std::max<int>(groups.size(), 1);
}

void helper::calcUserReducedHaplotypeNum(const std::vector<int>& list, int nHap, IntArray& groupOf,
                                         int& nGroup) {
    if (list.empty() || list.front() != 1) error("Bad --constrain list: 1st element must be 1");
    nGroup = std::ranges::max(list);
    if (nGroup > nHap) error("Bad --constrain list: element greater than # haps.");
    if (std::ssize(list) != nHap) error("Bad --constrain list: too many or too few haps.");
    if (std::ranges::min(list) < 1) error("Bad --constrain list: element less than 1.");
    // Groups 1 and nGroup are known to occur, as first element and maximum, so only those between
    // need a search: 1,1,3 fails for group 2.
    for (int g = 2; g < nGroup; ++g) {
        if (std::ranges::count(list, g) == 0) {
            error("Bad --constrain list: no haplotype in group " + int2str(g) + ".");
        }
    }
    groupOf.resize(nHap);
    std::ranges::copy(list, groupOf.begin());
}

void helper::sub2fullMapping(const Model& model, IntArray& representatives) {
    representatives.resize(model.nGroup);
    // Runs downwards so that the lowest-numbered haplotype of a group is written last and stays.
    for (int h = model.nHap; h >= 1; --h) representatives[model.hapGroup[h]] = h;
}

// Only adds: `totals` must come in with an element for each group, set to zero unless a running
// sum is wanted.
void helper::subFrequency(const Model& model, CVector& totals) {
    for (int h = 1; h <= model.nHap; ++h) totals[model.hapGroup[h]] += ind::hapfreq1[h];
}

void helper::extractParameters(Model& model) {
    const Layout layout(model);
    model.mean = par::fix_mean ? par::fixed_mean : model.param[layout.mean];
    model.var = 0;
    // A binary trait has no sd slot, so `var` stays 0 and `param` is not read at position 0.
    if (!par::binary) model.var = par::fix_var ? par::fixed_var : model.param[layout.sd];
    extractCovariateBetas(model, layout);
    extractBetas(model, layout.between, model.betaBGroup, model.betaB);
    // In a total model both blocks start at the same place, which makes betaW equal to betaB.
    extractBetas(model, layout.within, model.betaWGroup, model.betaW);
}
