#include "analysis/likelihood.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <numeric>
#include <utility>

#include "numeric/cmymath.h"

namespace {

/// While the rows' effects and the covariates' both stay within this, no probability falls below
/// exp(-300), and the logistic likelihood can do without logarithms.
constexpr double kModerate = 150;

/// The logarithm of a ratio that no weight can make up for.
constexpr double kNegligible = -600;

/// How many people's mixtures are worked on side by side.
constexpr int kBatch = 64;

/// Replaces each x, of magnitude below 700, by exp(x), to a relative 1e-13. Unlike calls of
/// std::exp, this loop is one that compilers turn into vector instructions.
void exponentiate(std::span<double> values) {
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

/// Adds `sign` times the covariates' effects under `row`, for the entries from `first` on.
void addCovariateEffects(std::span<double> sums, double sign, int row, int first,
                         const Terms& terms, const Predictor& predictor) {
    for (int c = 0; c < terms.countCovariates(); ++c) {
        const double slope = sign * predictor.slope[c][row];
        const double* values = &terms.covariate[c][first];
        for (double& sum : sums) sum += slope * *values++;
    }
}

/// The first `size` elements of `storage`, which grows if it must. Their values are arbitrary.
std::span<double> room(Column& storage, std::size_t size) {
    if (storage.size() < size) storage.resize(size);
    return {storage.data(), size};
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

/// `toLogDensity(eta, entry)` is the log-density of an entry's trait at that linear predictor.
template <class LogDensity>
void Likelihood::addMixtures(LogSum& sum, const Term& term, const Terms& terms,
                             const Predictor& predictor, LogDensity toLogDensity) {
    const int nRow = static_cast<int>(term.mixture.size());
    for (int first = term.first; first < term.first + term.count; first += kBatch) {
        const int n = std::min(kBatch, term.first + term.count - first);
        std::array<double, kBatch> largest;
        std::fill_n(largest.begin(), n, -std::numeric_limits<double>::infinity());
        const std::span densities = room(work_, nRow * n);
        for (int k = 0; k < nRow; ++k) {
            const int row = term.mixture[k].row;
            const std::span values = densities.subspan(k * n, n);
            std::ranges::fill(values, predictor.effect[row]);
            addCovariateEffects(values, 1, row, first, terms, predictor);
            for (int i = 0; i < n; ++i) {
                values[i] = toLogDensity(values[i], first + i);
                largest[i] = std::max(largest[i], values[i]);
            }
        }
        // Relative to each person's largest density, only what does not matter can underflow.
        for (int k = 0; k < nRow; ++k) {
            for (int i = 0; i < n; ++i) {
                densities[k * n + i] = std::max(densities[k * n + i] - largest[i], kNegligible);
            }
        }
        exponentiate(densities);
        for (int i = 0; i < n; ++i) {
            double relative = 0;
            for (int k = 0; k < nRow; ++k) {
                relative += term.mixture[k].weight * densities[k * n + i];
            }
            sum.add(largest[i]);
            sum.addLogOf(relative);
        }
    }
}

double Likelihood::logistic(const Terms& terms, const Predictor& predictor) {
    if (!isModerate(terms, predictor)) {
        return LogSum::over(terms, [&](LogSum& sum, const Term& term) {
            addMixtures(sum, term, terms, predictor, [&](double eta, int /*entry*/) {
                return -softplus(term.affected ? -eta : eta);
            });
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
    const std::span covariateOdds = room(work_, term.count);
    probability_.assign(term.count, 0);
    for (const Share& share : term.mixture) {
        if (predictor.slopesDiffer || &share == term.mixture.data()) {
            std::ranges::fill(covariateOdds, 0);
            addCovariateEffects(covariateOdds, term.affected ? -1 : 1, share.row, term.first, terms,
                                predictor);
            exponentiate(covariateOdds);
        }
        const double weight = share.weight;
        const double odds = oddsAgainst_[term.affected ? 1 : 0][share.row];
        for (int i = 0; i < term.count; ++i) {
            probability_[i] += weight / (1 + odds * covariateOdds[i]);
        }
    }
    LogSum local = sum;  // which, unlike `sum`, can stay in registers
    for (double probability : probability_) local.addLogOf(probability);
    sum = local;
}

double Likelihood::normal(const Terms& terms, const Predictor& predictor) {
    const Column& trait = terms.trait;
    if (const Column& variance = predictor.personalVariance; !variance.empty()) {
        return LogSum::over(terms, [&](LogSum& sum, const Term& term) {
            addMixtures(sum, term, terms, predictor, [&](double eta, int entry) {
                return logNormalConstant(variance[entry]) -
                       0.5 * mymath::sqr(trait[entry] - eta) / variance[entry];
            });
        });
    }

    const double constant = logNormalConstant(predictor.variance);
    const double scale = -0.5 / predictor.variance;
    return LogSum::over(terms, [&](LogSum& sum, const Term& term) {
        sum.add(term.count * constant);
        if (term.mixture.size() == 1) {
            return sum.add(scale * residualSquares(term, terms, predictor));
        }
        addMixtures(sum, term, terms, predictor, [&trait, scale](double eta, int entry) {
            return scale * mymath::sqr(trait[entry] - eta);
        });
    });
}

/// Of a term whose people's row is certain.
double Likelihood::residualSquares(const Term& term, const Terms& terms,
                                   const Predictor& predictor) {
    const int row = term.mixture.front().row;
    const double effect = predictor.effect[row];
    if (terms.countCovariates() == 0) {
        return term.squares + term.count * mymath::sqr(term.mean - effect);
    }

    const std::span adjusted = room(work_, term.count);
    std::copy_n(terms.trait.begin() + term.first, term.count, adjusted.begin());
    addCovariateEffects(adjusted, -1, row, term.first, terms, predictor);
    return std::transform_reduce(adjusted.begin(), adjusted.end(), 0.0, std::plus(),
                                 [=](double value) { return mymath::sqr(value - effect); });
}
