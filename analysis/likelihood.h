#pragma once

// The inner loop: the log-likelihood of a sample's terms.

#include <vector>

#include "analysis/terms.h"

/// What a model's parameters imply for each row of its Terms.
struct Predictor {
    Column effect;              ///< by row: the linear predictor at the covariates' centre
    std::vector<Column> slope;  ///< by covariate and row
    bool slopesDiffer = false;  ///< from row to row, as under an interaction
    double variance = 1;        ///< of a quantitative trait's residuals
    Column personalVariance;    ///< by entry, in place of `variance`; usually empty

    /// The linear predictor of an entry's person, if that has this row.
    [[nodiscard]] double at(const Terms& terms, int row, int entry) const {
        double eta = effect[row];
        for (std::size_t c = 0; c < slope.size(); ++c) {
            eta += slope[c][row] * terms.covariate[c][entry];
        }
        return eta;
    }
};

/// Sums log-likelihoods, with room to work in that it keeps between calls. Nothing underflows:
/// everyone counts, however badly a predictor fits.
class Likelihood {
public:
    /// Of a binary trait whose log odds are the predictor.
    [[nodiscard]] double logistic(const Terms& terms, const Predictor& predictor);
    /// Of a quantitative trait whose mean is the predictor.
    [[nodiscard]] double normal(const Terms& terms, const Predictor& predictor);

private:
    class LogSum;

    void addPooledLogistic(LogSum& sum, const Term& term) const;
    void addPersonalLogistic(LogSum& sum, const Term& term, const Terms& terms,
                             const Predictor& predictor);
    template <class LogDensity>
    void addMixtures(LogSum& sum, const Term& term, const Terms& terms, const Predictor& predictor,
                     LogDensity toLogDensity);
    double residualSquares(const Term& term, const Terms& terms, const Predictor& predictor);

    std::array<Column, 2> oddsAgainst_;  ///< by row: against being unaffected, and affected
    Column work_;
    Column probability_;
};
