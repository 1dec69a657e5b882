#include "analysis/scaling.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/parameters.h"
#include "numeric/sequences.h"

namespace {

/// A design column is collinear with earlier ones if they leave less than this share of its length.
constexpr double kCollinear = 1e-9;

/// A value for each line of the least-squares problem, from `valueOf(term, entry)`. A line is a
/// person or, without covariates, a whole term, which then weighs as much as its people.
template <class Value>
Column byLine(const Terms& terms, Value valueOf) {
    const bool pooled = terms.countCovariates() == 0;
    Column column;
    column.reserve(pooled ? terms.terms.size() : terms.nPeople);
    for (const Term& term : terms.terms) {
        if (term.divides) continue;
        if (pooled) {
            column.push_back(std::sqrt(term.count) * valueOf(term, term.first));
            continue;
        }
        for (int i = 0; i < term.count; ++i) column.push_back(valueOf(term, term.first + i));
    }
    return column;
}

/// The linear predictor at `param`, averaged over each line's mixture.
Column expectedPredictor(CFunction& likelihood, const CVector& param) {
    const Predictor& predictor = likelihood.predict(param);
    const Terms& terms = likelihood.terms();
    return byLine(terms, [&](const Term& term, int entry) {
        double mean = 0;
        for (const auto& [row, weight] : term.mixture) {
            mean += weight * predictor.at(terms, row, entry);
        }
        return mean;
    });
}

/// The share of affected people, kept away from 0 and 1. Conditioning on a status that everyone
/// has makes that share meaningless.
double affectedShare(const Terms& terms) {
    if (par::cond && terms.traitVariance == 0) return 0.5;
    return (terms.traitMean * terms.nPeople + 0.5) / (terms.nPeople + 1);
}

/// The trait on the scale of the linear predictor: a binary one linearised at its mean.
Column workingResponse(const Terms& terms) {
    const double p = affectedShare(terms);
    const double logOdds = par::binary ? std::log(p / (1 - p)) : 0;
    return byLine(terms, [&](const Term& term, int entry) {
        if (par::binary) return logOdds + (term.mean - p) / (p * (1 - p));
        return terms.countCovariates() == 0 ? term.mean : terms.trait[entry];
    });
}

/// No effects, and under --joint the phased frequencies.
CVector neutralPoint(const Model& model, const Layout& layout) {
    CVector param(model.nParam);
    for (int h = 1; layout.logits != 0 && h <= model.nHap; ++h) {
        const double frequency = std::clamp(ind::hapfreq1[h], 1e-9, 1 - 1e-9);
        param[layout.logits + h - 1] = std::log(frequency / (1 - frequency));
    }
    return param;
}

struct LeastSquares {
    CVector estimate;
    CMatrix axes;  ///< for residuals of variance 1
    double residualSquares;
};

/// Regresses the working response on the columns of the `linear` parameters, by Gram-Schmidt. The
/// predictor is linear in those, so a column is what a unit of its parameter adds. A parameter
/// whose column is collinear stays 0, and its axis changes no prediction.
LeastSquares regress(CFunction& likelihood, const CVector& neutral,
                     const std::vector<int>& linear) {
    const Column offset = expectedPredictor(likelihood, neutral);
    Column residual = workingResponse(likelihood.terms());
    addMultiple(residual, -1, offset);

    LeastSquares fit{neutral, CMatrix(neutral.getCol(), neutral.getCol()), 0};
    fit.axes.unit(1);
    std::vector<std::pair<int, Column>> basis;
    for (int j : linear) {
        Column column = expectedPredictor(likelihood, neutral + fit.axes[j]);
        addMultiple(column, -1, offset);
        const double fullLength = std::sqrt(dot(column, column));
        for (const auto& [k, unitColumn] : basis) {
            const double overlap = dot(column, unitColumn);
            addMultiple(column, -overlap, unitColumn);
            addMultiple(fit.axes[j], -overlap, fit.axes[k]);
        }
        const double length = std::sqrt(dot(column, column));
        if (!(length > kCollinear * fullLength)) {
            if (fullLength > 0) fit.axes[j].multiply(1 / fullLength);
            continue;
        }
        fit.axes[j].multiply(1 / length);
        for (double& element : column) element /= length;
        const double coefficient = dot(residual, column);
        addMultiple(residual, -coefficient, column);
        addMultiple(fit.estimate, coefficient, fit.axes[j]);
        basis.emplace_back(j, std::move(column));
    }
    fit.residualSquares = dot(residual, residual);
    return fit;
}

/// The standard deviation of the working response about the model.
double noiseLevel(const CFunction& likelihood, double residualSquares) {
    const Terms& terms = likelihood.terms();
    if (par::binary) return 1 / std::sqrt(affectedShare(terms) * (1 - affectedShare(terms)));
    if (par::fix_var) return std::sqrt(par::fixed_var);
    if (par::cond) return std::sqrt(likelihood.traitScale());  // selection distorts the residuals
    if (terms.countCovariates() == 0) {
        for (const Term& term : terms.terms) residualSquares += term.squares;
    }
    return std::sqrt(
        std::max(residualSquares / std::max(terms.nPeople, 1), likelihood.lowestVariance()));
}

std::vector<CVector> startingPoints(CFunction& likelihood, const CVector& leastSquares,
                                    const CVector& noEffects) {
    std::vector<CVector> starts = {leastSquares};
    const bool fixedVariance = par::fix_var && !par::binary;
    if (par::cond || fixedVariance) starts.push_back(noEffects);
    if (!fixedVariance) return starts;

    // Where the effects explain all of a fixed variance, the residual variance jumps from 0 to 5%
    // of it, and no search gets across. Near there, start on both sides.
    likelihood.predict(leastSquares);
    const double share = likelihood.explainedShare();
    if (share < 0.9) return starts;
    for (double target : {0.97, 1.000001}) {
        CVector effects = leastSquares - noEffects;
        effects.multiply(std::sqrt(target / share));
        starts.push_back(noEffects + effects);
    }
    return starts;
}

}  // namespace

Scaling scaleProblem(CFunction& likelihood) {
    const Terms& terms = likelihood.terms();
    const Layout layout(likelihood.model());
    std::vector<int> linear;
    for (int j = 1; j <= layout.length && j != layout.logits; ++j) {
        if (j != layout.sd) linear.push_back(j);
    }

    CVector neutral = neutralPoint(likelihood.model(), layout);
    LeastSquares fit = regress(likelihood, neutral, linear);
    const double noise = noiseLevel(likelihood, fit.residualSquares);
    for (int j : linear) fit.axes[j].multiply(noise);
    if (layout.sd != 0) {
        neutral[layout.sd] = fit.estimate[layout.sd] = noise;
        fit.axes[layout.sd][layout.sd] = noise / std::sqrt(2.0 * std::max(terms.nPeople, 1));
    }
    for (int h = 1; layout.logits != 0 && h <= likelihood.model().nHap; ++h) {
        const int j = layout.logits + h - 1;
        const double information = terms.nPeople * ind::hapfreq1[h] * (1 - ind::hapfreq1[h]);
        fit.axes[j][j] = 1 / std::sqrt(std::max(information, 1.0));
    }
    if (layout.mean != 0) {
        const double p = affectedShare(terms);
        neutral[layout.mean] = par::binary ? std::log(p / (1 - p)) : terms.traitMean;
    }
    return {startingPoints(likelihood, fit.estimate, neutral), std::move(fit.axes)};
}
