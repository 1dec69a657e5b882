#include "analysis/likelihood.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <numeric>
#include <utility>

#include "numeric/cmymath.h"

namespace {

/// While the rows' effects and the covariates' both stay within this, no probability falls below
/// exp(-300), and the logistic likelihood can do without logarithms.
constexpr double kModerate = 150;

/// Replaces each x, of magnitude below 700, by exp(x), to a relative 1e-13. Unlike calls of
/// std::exp, this loop is one that compilers turn into vector instructions.
void exponentiate(Column& values) {
    constexpr double kRounder = 0x1.8p52;  // adding it leaves the nearest integer in the low bits
    for (double& x : values) {
        const double shifted = x * std::numbers::log2e + kRounder;
        const double r = x - (shifted - kRounder) * std::numbers::ln2;
        // exp(x) = 2^k exp(r) with |r| < 0.35, where the [5/5] Pade approximant is exact to 1e-15.
        const double square = r * r;
        const double even = 30240 + square * (3360 + square * 30);
        const double odd = r * (15120 + square * (420 + square));
        const std::uint64_t powerOfTwo = (std::bit_cast<std::uint64_t>(shifted) + 1023) << 52;
        x = (even + odd) / (even - odd) * std::bit_cast<double>(powerOfTwo);
    }
}

double largestMagnitude(const Column& values) {
    double largest = 0;
    for (double value : values) largest = std::max(largest, std::abs(value));
    return largest;
}

bool isModerate(const Terms& terms, const Predictor& predictor) {
    double covariates = 0;
    for (int c = 0; c < terms.countCovariates(); ++c) {
        covariates += largestMagnitude(predictor.slope[c]) * terms.reach[c];
    }
    return covariates < kModerate && largestMagnitude(predictor.effect) < kModerate;
}

/// Adds `sign` times the covariates' effects under `row` to an element for each of a term's people.
void addCovariateEffects(Column& sums, double sign, int row, const Term& term, const Terms& terms,
                         const Predictor& predictor) {
    for (int c = 0; c < terms.countCovariates(); ++c) {
        const double slope = sign * predictor.slope[c][row];
        const double* values = &terms.covariate[c][term.first];
        for (int i = 0; i < term.count; ++i) sums[i] += slope * values[i];
    }
}

/// ln(1 + exp(x))
double softplus(double x) {
    return std::max(x, 0.0) + std::log1p(std::exp(-std::abs(x)));
}

double logNormalConstant(double variance) {
    return -0.5 * std::log(2 * std::numbers::pi * variance);
}

}  // namespace

/// A sum of logarithms that multiplies for as long as it safely can, and so takes few.
class Likelihood::LogSum {
public:
    void add(double logarithm) { sum_ += logarithm; }

    /// For `factor` between 1e-150 and about 1.
    void addLogOf(double factor) {
        product_ *= factor;
        if (product_ < 1e-150) sum_ += std::log(std::exchange(product_, 1));
    }

    void addLogOf(double factor, int times) {
        constexpr int kCheaperThanLog = 3;
        if (times > kCheaperThanLog) return add(times * std::log(factor));
        for (int i = 0; i < times; ++i) addLogOf(factor);
    }

    [[nodiscard]] double value() const { return sum_ + std::log(product_); }

    /// The log-likelihood of all terms, given how to add one term's to a sum.
    template <class AddTerm>
    static double over(const Terms& terms, AddTerm addTerm) {
        LogSum numerator;
        LogSum denominator;
        for (const Term& term : terms.terms) addTerm(term.divides ? denominator : numerator, term);
        return numerator.value() - denominator.value();
    }

private:
    double sum_ = 0;
    double product_ = 1;
};

/// Adds the logarithm of one person's mixture of densities, each given by row as a logarithm.
template <class LogDensity>
void Likelihood::addMixture(LogSum& sum, const Term& term, LogDensity logDensity) {
    work_.resize(term.mixture.size());
    std::ranges::transform(term.mixture, work_.begin(), logDensity, &Share::row);
    const double largest = std::ranges::max(work_);
    double relative = 0;
    auto density = work_.begin();
    for (const Share& share : term.mixture) {
        const double deficit = *density++ - largest;
        relative += deficit == 0 ? share.weight : share.weight * std::exp(deficit);
    }
    sum.add(largest);
    sum.addLogOf(relative);
}

double Likelihood::logistic(const Terms& terms, const Predictor& predictor) {
    if (!isModerate(terms, predictor)) {
        return LogSum::over(terms, [&](LogSum& sum, const Term& term) {
            const double sign = term.affected ? -1 : 1;
            for (int entry = term.first; entry < term.first + term.count; ++entry) {
                addMixture(sum, term, [&](int row) {
                    return -softplus(sign * predictor.at(terms, row, entry));
                });
            }
        });
    }

    auto& [againstUnaffected, againstAffected] = oddsAgainst_;
    againstUnaffected = predictor.effect;
    exponentiate(againstUnaffected);
    againstAffected = againstUnaffected;
    for (double& odds : againstAffected) odds = 1 / odds;

    if (terms.countCovariates() == 0) {
        return LogSum::over(terms, [&](LogSum& sum, const Term& t) { addPooledLogistic(sum, t); });
    }
    return LogSum::over(terms, [&](LogSum& sum, const Term& term) {
        addPersonalLogistic(sum, term, terms, predictor);
    });
}

void Likelihood::addPooledLogistic(LogSum& sum, const Term& term) const {
    const Column& odds = oddsAgainst_[term.affected ? 1 : 0];
    double probability = 0;
    for (const auto& [row, weight] : term.mixture) probability += weight / (1 + odds[row]);
    sum.addLogOf(probability, term.count);
}

void Likelihood::addPersonalLogistic(LogSum& sum, const Term& term, const Terms& terms,
                                     const Predictor& predictor) {
    Column& covariateOdds = work_;
    probability_.assign(term.count, 0);
    for (const Share& share : term.mixture) {
        if (predictor.slopesDiffer || &share == term.mixture.data()) {
            covariateOdds.assign(term.count, 0);
            addCovariateEffects(covariateOdds, term.affected ? -1 : 1, share.row, term, terms,
                                predictor);
            exponentiate(covariateOdds);
        }
        const double weight = share.weight;
        const double odds = oddsAgainst_[term.affected ? 1 : 0][share.row];
        for (int i = 0; i < term.count; ++i)
            probability_[i] += weight / (1 + odds * covariateOdds[i]);
    }
    LogSum local = sum;  // which, unlike `sum`, can stay in registers
    for (double probability : probability_) local.addLogOf(probability);
    sum = local;
}

double Likelihood::normal(const Terms& terms, const Predictor& predictor) {
    const bool personal = !predictor.personalVariance.empty();
    const double constant = logNormalConstant(predictor.variance);
    return LogSum::over(terms, [&](LogSum& sum, const Term& term) {
        if (!personal) sum.add(term.count * constant);
        if (!personal && term.mixture.size() == 1)
            return addCertainNormal(sum, term, terms, predictor);

        for (int entry = term.first; entry < term.first + term.count; ++entry) {
            const double variance =
                personal ? predictor.personalVariance[entry] : predictor.variance;
            if (personal) sum.add(logNormalConstant(variance));
            const double scale = -0.5 / variance;
            addMixture(sum, term, [&](int row) {
                return scale * mymath::sqr(terms.trait[entry] - predictor.at(terms, row, entry));
            });
        }
    });
}

void Likelihood::addCertainNormal(LogSum& sum, const Term& term, const Terms& terms,
                                  const Predictor& predictor) {
    const int row = term.mixture.front().row;
    const double effect = predictor.effect[row];
    double squares = term.squares + term.count * mymath::sqr(term.mean - effect);
    if (terms.countCovariates() > 0) {
        const auto first = terms.trait.begin() + term.first;
        work_.assign(first, first + term.count);
        addCovariateEffects(work_, -1, row, term, terms, predictor);
        squares = std::transform_reduce(work_.begin(), work_.end(), 0.0, std::plus(),
                                        [=](double value) { return mymath::sqr(value - effect); });
    }
    sum.add(-0.5 * squares / predictor.variance);
}
