#pragma once

#include "analysis/driver.h"
#include "analysis/likelihood.h"
#include "analysis/model.h"
#include "analysis/terms.h"
#include "numeric/cfunction.h"

/// Minus twice the log-likelihood of the current window under one model (see docs/contributing.md).
/// Everyone with phase rows and a phenotype counts. It changes neither the sample nor the model.
class CFunction : public CFunction_ABC {
public:
    /// The sample must have been scored. The data are the observed ones until setReplicate().
    CFunction(const CSample& sample, Model model, const Driver& driver);

    void setReplicate(const Replicate& replicate) { terms_.recount(replicate); }

    /// For parameters in the order of Layout.
    double func(const CVector& param) override;

    /// Sets the parameters as func() does, and returns what they imply for each row of terms().
    const Predictor& predict(const CVector& param);

    // These four are at the parameters last set. No fit uses the first three: to change the model,
    // see predict() and Likelihood, and explainedMean() and explainedVariance() in model.h.

    /// The likelihood of one person's phenotype as read, summed over the rows in its store; 0 if
    /// there are none. It is the plain sum, which may underflow. The program never calls it: func()
    /// has Likelihood do this work for whole Terms.
    [[nodiscard]] double calculateLikelihood(const CIndividual* person) const;
    /// The part of the trait's mean that covariates and between-family betas account for.
    [[nodiscard]] double calculateExpected() const;
    /// The part of its variance; 95% of the fixed variance if it would exceed that.
    [[nodiscard]] double calculateVariance() const;
    /// That part, without the cap, as a share of the fixed variance.
    [[nodiscard]] double explainedShare() const;

    [[nodiscard]] const Terms& terms() const { return terms_; }
    [[nodiscard]] const Model& model() const { return model_; }
    /// The variance of a quantitative trait, or something positive to stand in for it.
    [[nodiscard]] double traitScale() const;
    /// The residual variance goes no lower: a perfect fit would have no finite likelihood.
    [[nodiscard]] double lowestVariance() const;

private:
    void predictEffects();
    void predictSlopes(int covariate);
    void predictVariances();
    [[nodiscard]] double intercept(const Model& betas) const;
    [[nodiscard]] double residualVariance(const Model& betas) const;

    const CSample& sample_;
    Model model_;  ///< at the parameters last set
    IntArray representatives_;
    CVector hapFreq_;
    Terms terms_;
    Predictor predictor_;
    Likelihood likelihood_;
};
