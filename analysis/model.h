#pragma once

#include <vector>

#include "analysis/driver.h"
#include "numeric/cmatrix.h"

/// A regression of the trait on groups of haplotypes, under one hypothesis. Group 1, which holds
/// haplotype 1, is the reference: its betas are 0.
struct Model {
    int nParam = 0;
    int nHap = 0;
    int nGroup = 1;
    bool between = false;  ///< has between-family betas
    bool within = false;   ///< has within-family betas
    bool total = false;    ///< has one set of betas for both, whatever the other two say
    bool cov = false;      ///< has covariate main effects
    bool gxe = false;      ///< has covariate-by-haplotype interactions
    BoolArray estimate;    ///< for each marker of the window, whether the model tells it apart
    IntArray hapGroup;     ///< the group of each haplotype

    CVector param;  ///< as fitted: see Layout
    double minus2LL = 0;
    CMatrix paramCov;  ///< the covariance matrix of `param`, where it was asked for

    // `param` by name, as helper::extractParameters unpacks it.
    double mean = 0;  ///< the intercept, or the fixed mean
    double var = 0;   ///< the residual standard deviation, or the fixed variance
    CVector covBeta;
    CMatrix gxeBeta;  ///< covariates by haplotypes
    CVector betaB;    ///< by haplotype
    CVector betaW;
    CVector betaBGroup;  ///< by group
    CVector betaWGroup;

    [[nodiscard]] bool usesBetween() const { return between || total; }
    [[nodiscard]] bool usesWithin() const { return within || total; }
};

/// Where each block starts in a model's parameter vector, counted from 1; 0 if it is absent.
struct Layout {
    explicit Layout(const Model& model);

    int mean = 0;     ///< the intercept, unless the mean is fixed
    int sd = 0;       ///< of a quantitative trait's residuals, unless the variance is fixed
    int cov = 0;      ///< one for each covariate
    int gxe = 0;      ///< for each covariate in turn, groups 2, 3, ...
    int between = 0;  ///< groups 2, 3, ...
    int within = 0;   ///< likewise; the same block as `between` in a total model
    int logits = 0;   ///< under --joint, one for each haplotype
    int length = 0;
};

enum class Hypothesis { kAlternate, kNull };

/// The model, not yet fitted, that the options ask for on the current window's `nHap` haplotypes.
[[nodiscard]] Model buildModel(Hypothesis hypothesis, const Driver& driver, int nHap);

/// Under --joint: writes the frequencies that `model.param` stands for, which sum to 1.
void jointFrequencies(const Model& model, CVector& frequencies);

struct Moments {
    double mean;
    double variance;
};

/// Of the effect that `betas`, by haplotype, have on a person with two haplotypes drawn from
/// `frequencies`, under the coding in force.
[[nodiscard]] Moments effectMoments(const Model& model, const CVector& betas,
                                    const CVector& frequencies);

/// The part of the trait's mean that a model's covariate and between-family betas account for.
[[nodiscard]] double explainedMean(const Model& model, const CVector& frequencies,
                                   const CSample& sample);
/// The part of the trait's variance that they account for.
[[nodiscard]] double explainedVariance(const Model& model, const CVector& frequencies,
                                       const CSample& sample);
/// The same two at the frequencies ind::hapfreq1. The program never calls these; a fit calls the
/// two above.
[[nodiscard]] double results_calculateExpected(const Driver& driver, const Model& model);
[[nodiscard]] double results_calculateVariance(const Driver& driver, const Model& model);

namespace helper {

/// The place (from 1) in the current window of the marker that holds its `locus`-th two-allele
/// locus; beyond the last locus, of the last marker.
[[nodiscard]] int vUroLocusGivenSNP(const Driver& driver, int locus);

/// Groups the haplotypes that agree at every marker flagged in `mask`, in order of appearance.
void calcUniqueReducedHaplotypeNum(const BoolArray& mask, int nHap, IntArray& groupOf, int& nGroup,
                                   const Driver& driver);

/// Groups the haplotypes as one side of --constrain says. Fatal unless the list starts with 1, has
/// an entry for each haplotype, and uses all numbers from 1 to its largest and no other.
void calcUserReducedHaplotypeNum(const std::vector<int>& list, int nHap, IntArray& groupOf,
                                 int& nGroup);

/// Writes the first haplotype of each group.
void sub2fullMapping(const Model& model, IntArray& representatives);

/// Adds each haplotype's frequency to its group's element of `totals`.
void subFrequency(const Model& model, CVector& totals);

/// Fills the model's named values from `param`. Repeated calls allocate nothing.
void extractParameters(Model& model);

}  // namespace helper
