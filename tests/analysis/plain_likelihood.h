#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/driver.h"
#include "analysis/model.h"
#include "analysis/parameters.h"
#include "analysis/permutation.h"

/// The likelihood as its definition reads, person by person and phase by phase, for the additive
/// coding. It starts from the phases, and shares neither scoring nor arithmetic with the program.
/// `Real` is long double where the range of double would not do.
template <class Real = double>
class PlainLikelihood {
public:
    PlainLikelihood(const Driver& driver, const Model& model)
        : sample_(*driver.sample), model_(model), nHap_(model.nHap), data_(observedData(driver)) {
        frequency_.assign(ind::hapfreq1.begin(), ind::hapfreq1.end());
        score();
    }

    void setReplicate(const Replicate& replicate) { data_ = replicate; }

    double operator()(const CVector& param) {
        unpack(param);
        Real total = 0;
        for (int f = 0; f < sample_.countFamily(); ++f) {
            const CIndividual& person = *sample_.family[f]->child;
            const double y = data_.phenotype[f];
            if (y == -9 || (par::binary && y == -1) || rows_[f].empty()) continue;
            Real likelihood = mixture(rows_[f], person, y, data_.flipped[f] ? -1 : 1);
            if (par::cond) likelihood /= mixture(population_[kindOf(person)], person, y, 1);
            total -= 2 * std::log(likelihood);
        }
        return static_cast<double>(total);
    }

private:
    using Vector = std::vector<double>;
    struct Row {
        Vector between, within;
        double weight;
    };
    using Rows = std::vector<Row>;
    enum Kind { kDiploid, kHemizygous, kTrioChild };

    static Kind kindOf(const CIndividual& person) {
        if (person.box->hasParents) return kTrioChild;
        return par::xchr && person.sex == kMale ? kHemizygous : kDiploid;
    }

    /// Adds the row of somebody who carries haplotypes `own` (from 0), from `parents` if any.
    void add(Rows& rows, const std::vector<int>& own, const std::vector<int>& parents,
             double weight) {
        Row row{Vector(nHap_), Vector(nHap_), weight};
        for (int h : own) (parents.empty() ? row.between : row.within)[h] += 1;
        for (int h : parents) {
            row.between[h] += 0.5;
            row.within[h] -= 0.5;
            row.weight *= frequency_[h];
        }
        for (Row& earlier : rows) {
            if (earlier.between != row.between || earlier.within != row.within) continue;
            earlier.weight += row.weight;
            return;
        }
        rows.push_back(row);
    }

    static Rows scaled(Rows rows) {
        double total = 0;
        for (const Row& row : rows) total += row.weight;
        for (Row& row : rows) row.weight /= total;
        return rows;
    }

    Rows averaged(const Rows& rows) const {
        Row mean{Vector(nHap_), Vector(nHap_), 1};
        for (const Row& row : rows) {
            for (int h = 0; h < nHap_; ++h) {
                mean.between[h] += row.weight * row.between[h];
                mean.within[h] += row.weight * row.within[h];
            }
        }
        return rows.empty() ? rows : Rows{mean};
    }

    Rows rowsOf(const CIndividual& person) {
        const auto number = [](const CHaplotype& h) { return ind::hcode.at(h) - 1; };
        Rows rows;
        for (const auto& [father, mother, kids, count] : person.box->parentalPhases) {
            for (const CPhase& kid : kids) {
                add(rows, {number(kid.h1), number(kid.h2)},
                    {number(father.h1), number(father.h2), number(mother.h1), number(mother.h2)},
                    kid.prob);
            }
        }
        if (kindOf(person) == kTrioChild) return scaled(rows);
        for (const CPhase& phase : person.box->phases) {
            const int a = number(phase.h1);
            const int b = number(phase.h2);
            add(rows, kindOf(person) == kHemizygous ? std::vector{a} : std::vector{a, b}, {},
                par::cond ? frequency_[a] * frequency_[b] : phase.prob);
        }
        return scaled(rows);
    }

    void score() {
        rows_.clear();
        for (const auto& family : sample_.family) {
            const Rows rows = rowsOf(*family->child);
            rows_.push_back(par::weight ? rows : averaged(rows));
        }
        population_.assign(3, {});
        for (int a = 0; par::cond && a < nHap_; ++a) {
            add(population_[kHemizygous], {a}, {}, frequency_[a]);
            for (int b = 0; b < nHap_; ++b) {
                add(population_[kDiploid], {a, b}, {}, frequency_[a] * frequency_[b]);
                // The child gets a and b; the parents' other two haplotypes are c and d.
                for (int cd = 0; cd < nHap_ * nHap_; ++cd) {
                    add(population_[kTrioChild], {a, b}, {a, b, cd / nHap_, cd % nHap_}, 1);
                }
            }
        }
    }

    void unpack(const CVector& param) {
        int k = 0;
        const auto block = [&](bool present) {
            Vector byGroup(model_.nGroup);
            for (int g = 1; present && g < model_.nGroup; ++g) byGroup[g] = param[++k];
            Vector byHaplotype;
            for (int group : model_.hapGroup) byHaplotype.push_back(byGroup[group - 1]);
            return byHaplotype;
        };
        mean_ = par::fix_mean ? 0 : param[++k];
        sd_ = par::binary || par::fix_var ? 0 : param[++k];
        covBeta_.clear();
        gxeBeta_.clear();
        for (int c = 0; c < par::covn; ++c) covBeta_.push_back(model_.cov ? param[++k] : 0);
        for (int c = 0; c < par::covn; ++c) gxeBeta_.push_back(block(model_.gxe));
        betaB_ = block(model_.total || model_.between);
        betaW_ = model_.total ? betaB_ : block(model_.within);
        if (!par::joint) return;
        double total = 0;
        for (double& f : frequency_) total += f = 1 / (1 + std::exp(-param[++k]));
        for (double& f : frequency_) f /= total;
        score();
    }

    /// The intercept and the residual variance for somebody with the between-family betas `b`.
    std::pair<double, double> baseline(const Vector& b) const {
        if (!par::fix_mean && !par::fix_var) return {mean_, sd_ * sd_};
        double m = 0;
        for (int h = 0; h < nHap_; ++h) m += b[h] * frequency_[h];
        double mean = 2 * m;
        double variance = 0;
        for (int h = 0; h < nHap_; ++h) variance += 2 * (b[h] - m) * (b[h] - m) * frequency_[h];
        for (int c = 0; c < par::covn; ++c) {
            mean += covBeta_[c] * sample_.covariate[c]->mean;
            variance += covBeta_[c] * covBeta_[c] * sample_.covariate[c]->var;
        }
        if (variance > par::fixed_var) variance = 0.95 * par::fixed_var;
        return {par::fix_mean ? par::fixed_mean - mean : mean_,
                par::fix_var ? par::fixed_var - variance : sd_ * sd_};
    }

    Real mixture(const Rows& rows, const CIndividual& person, double y, int sign) {
        b_ = betaB_;
        w_ = betaW_;
        for (int c = 0; model_.gxe && c < par::covn; ++c) {
            for (int h = 0; h < nHap_; ++h) {
                if (model_.total || model_.between) b_[h] += gxeBeta_[c][h] * person.cov[c];
                if (model_.total || model_.within) w_[h] += gxeBeta_[c][h] * person.cov[c];
            }
        }
        const auto [intercept, variance] = baseline(b_);
        const int useBetween = par::no_between_trios && person.box->hasParents ? 0 : 1;
        Real total = 0;
        for (const Row& row : rows) {
            Real eta = intercept;
            for (int c = 0; c < par::covn; ++c) eta += covBeta_[c] * person.cov[c];
            for (int h = 0; h < nHap_; ++h) {
                eta += useBetween * b_[h] * row.between[h] + sign * w_[h] * row.within[h];
            }
            total += row.weight * (par::binary ? 1 / (1 + std::exp(y == 0 ? eta : -eta))
                                               : std::exp(-(y - eta) * (y - eta) / (2 * variance)) /
                                                     std::sqrt(2 * std::numbers::pi * variance));
        }
        return total;
    }

    const CSample& sample_;
    Model model_;
    int nHap_;
    Replicate data_;
    std::vector<Rows> rows_, population_;
    double mean_ = 0, sd_ = 0;
    Vector frequency_, covBeta_, betaB_, betaW_, b_, w_;
    std::vector<Vector> gxeBeta_;
};
