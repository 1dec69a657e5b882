/*
 * Computes -2 ln L of the trait for a vector of parameters. predict() unpacks the vector into the
 * model, renews the haplotype frequencies under par::joint, and then derives effects, slopes and
 * variances, which func() passes to the likelihood. The model and the frequencies persist between
 * calls, so calculateExpected(), calculateVariance(), explainedShare() and calculateLikelihood()
 * describe the parameters last given to predict().
 */
#include "analysis/function.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/helper.h"
#include "analysis/parameters.h"
#include "numeric/cmymath.h"
#include "numeric/sequences.h"

namespace {

/// Adds each group's column times the group's beta.
template <class BetaOfGroup>
void addGroups(Column& sums, const std::vector<Column>& columns, BetaOfGroup beta) {
    // Group 1 is the reference and has no column, so the first column belongs to group 2.
    int group = 1;
    for (const Column& column : columns) addMultiple(sums, beta(++group), column);
}

/// Gives `personal` the haplotype betas that `model` has for a person with these covariates.
template <class CovariateValue>
void addInteractions(Model& personal, const Model& model, CovariateValue valueOf) {
    // Starts from the betas of `model` each time, so one `personal` can serve person after person.
    // A beta of 0.5 with an interaction of 0.2 becomes 1.1 at a covariate of 3.
    for (int h = 1; h <= model.nHap; ++h) {
        double change = 0;
        for (int c = 1; c <= par::covn; ++c) change += model.gxeBeta[c][h] * valueOf(c - 1);
        personal.betaB[h] = model.betaB[h] + (model.usesBetween() ? change : 0);
        personal.betaW[h] = model.betaW[h] + (model.usesWithin() ? change : 0);
    }
}

/// The model must leave some of a fixed variance to the residuals.
double capped(double explained) {
    // With a fixed variance of 1, an explained 1.2 counts as 0.95 and leaves 0.05.
    return explained > par::fixed_var ? 0.95 * par::fixed_var : explained;
}

}  // namespace

CFunction::CFunction(const CSample& sample, Model model, const Driver& driver)
    : sample_(sample), model_(std::move(model)), hapFreq_(ind::hapfreq1), terms_(driver, model_) {
    helper::sub2fullMapping(model_, representatives_);
    predictor_.slope.resize(terms_.countCovariates());
    predictor_.slopesDiffer = model_.gxe;
    // Makes the object usable at once, with the observed data as its first replicate.
    setReplicate(observedData(driver));
}

double CFunction::func(const CVector& param) {
    predict(param);
    const double traits = par::binary ? likelihood_.logistic(terms_, predictor_)
                                      : likelihood_.normal(terms_, predictor_);
    return -2 * (par::joint ? traits + terms_.genotypeLogLikelihood() : traits);
}

const Predictor& CFunction::predict(const CVector& param) {
    model_.param = param;
    helper::extractParameters(model_);
    // Must come before the effects and variances, since a fixed mean or variance is shared out by
    // these frequencies. Otherwise they stay as the constructor took them.
    if (par::joint) {
        jointFrequencies(model_, hapFreq_);
        terms_.reweight(hapFreq_);
    }
    predictEffects();
    if (!par::binary) predictVariances();
    return predictor_;
}

void CFunction::predictEffects() {
    Column& effect = predictor_.effect;
    effect.assign(terms_.nRow, intercept(model_));
    addGroups(effect, terms_.between, [this](int g) { return model_.betaBGroup[g]; });
    addGroups(effect, terms_.within, [this](int g) { return model_.betaWGroup[g]; });
    // Covariates are held as deviations from a centre. If the centre is 40 and the value 43, the
    // slope times 40 enters the effect here, and the slope itself is kept for the remaining 3.
    for (int c = 0; c < terms_.countCovariates(); ++c) {
        predictSlopes(c);
        addMultiple(effect, terms_.centre[c], predictor_.slope[c]);
    }
}

void CFunction::predictSlopes(int covariate) {
    const CVector& interaction = model_.gxeBeta[covariate + 1];
    double common = model_.covBeta[covariate + 1];
    if (par::fix_mean && model_.usesBetween()) {
        // The intercept makes up for the between-family betas, which vary with the covariate.
        common -= effectMoments(model_, interaction, hapFreq_).mean;
    }
    Column& slope = predictor_.slope[covariate];
    slope.assign(terms_.nRow, common);
    if (!model_.gxe) return;
    // Interactions are stored by haplotype but columns by group, so one haplotype of the group
    // supplies the beta.
    const auto ofGroup = [&](int g) { return interaction[representatives_[g]]; };
    addGroups(slope, terms_.between, ofGroup);
    addGroups(slope, terms_.within, ofGroup);
}

void CFunction::predictVariances() {
    predictor_.variance = residualVariance(model_);
    // With a fixed total variance, interactions make the explained part depend on a person's
    // covariates, and so the residual part too. In other cases one variance serves everybody.
    if (!par::fix_var || !model_.gxe) return;
    Model personal = model_;
    predictor_.personalVariance.resize(terms_.trait.size());
    for (std::size_t entry = 0; entry < terms_.trait.size(); ++entry) {
        addInteractions(personal, model_,
                        [&](int c) { return terms_.centre[c] + terms_.covariate[c][entry]; });
        predictor_.personalVariance[entry] = residualVariance(personal);
    }
}

// With a mean fixed at 100 and effects that explain 2, the intercept is 98.
double CFunction::intercept(const Model& betas) const {
    return par::fix_mean ? par::fixed_mean - explainedMean(betas, hapFreq_, sample_) : betas.mean;
}

// A free variance is the square of the parameter, whose sign therefore does not matter. The floor
// keeps the result above zero when the effects explain all of a fixed variance.
double CFunction::residualVariance(const Model& betas) const {
    const double variance =
        par::fix_var ? par::fixed_var - capped(explainedVariance(betas, hapFreq_, sample_))
                     : mymath::sqr(betas.var);
    return std::max(variance, lowestVariance());
}

// A trait without variation still needs a scale: with every value 5, a fixed mean of 3 and no
// fixed variance, it is 4.
double CFunction::traitScale() const {
    if (terms_.traitVariance > 0) return terms_.traitVariance;
    if (par::fix_var) return par::fixed_var;
    const double fromMean = par::fix_mean ? mymath::sqr(terms_.traitMean - par::fixed_mean) : 0;
    return fromMean > 0 ? fromMean : 1;
}

double CFunction::lowestVariance() const {
    return 1e-12 * (par::fix_var ? par::fixed_var : traitScale());
}

double CFunction::calculateExpected() const {
    return explainedMean(model_, hapFreq_, sample_);
}

double CFunction::calculateVariance() const {
    return capped(explainedVariance(model_, hapFreq_, sample_));
}

// Not capped, unlike calculateVariance(), so it can exceed 1.
double CFunction::explainedShare() const {
    return explainedVariance(model_, hapFreq_, sample_) / par::fixed_var;
}

// Averages the likelihood over the person's phases, weighted by their probabilities. Covariates
// enter at full value here, not as deviations.
double CFunction::calculateLikelihood(const CIndividual* person) const {
    Model personal = model_;
    addInteractions(personal, model_, [&](int c) { return person->cov[c]; });
    double base = intercept(personal);
    for (int c = 1; c <= par::covn; ++c) base += model_.covBeta[c] * person->cov[c - 1];

    const double variance = residualVariance(personal);

    const CBox& box = *person->box;
    // Comes after the intercept and the variance, which are still worked out with the
    // between-family betas.
    if (par::no_between_trios && box.hasParents) personal.betaB.clear();
    const double y = helper::phenotype(*person);
    double likelihood = 0;
    for (int k = 1; k <= box.nphase; ++k) {
        const double eta = base + (personal.betaB % box.X[k] + personal.betaW % box.W[k]).sum();
        // For a binary trait and eta = ln 3, an affected person gets 0.75 and an unaffected one
        // 0.25.
        likelihood += box.prob[k] * (par::binary ? 1 / (1 + std::exp(y == kUnaffected ? eta : -eta))
                                                 : mymath::normden(y, eta, variance));
    }
    return likelihood;
}
