/*
 * Computes -2 ln likelihood slowly and directly, as a yardstick for the program's own. The
 * constructor turns each family's child into weighted rows of haplotype counts, split into a
 * between-family and a within-family part. A call unpacks the parameters and sums, over a person's
 * rows, the weight times the probability of the phenotype. Replicates change only phenotypes and
 * flips, so the rows are kept, except under par::joint, where the haplotype frequencies are
 * parameters and each call scores again. Options are read from the globals in par at every step,
 * so they must stay those of the driver's window.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/driver.h"
#include "analysis/model.h"
#include "analysis/parameters.h"
#include "analysis/permutation.h"

/// The likelihood as its definition reads, person by person and phase by phase, for the additive
/// coding and a window of all markers. It starts from the founders' phases, and shares neither
/// scoring nor arithmetic with the program.
/// `Real` is long double where the range of double would not do.
template <class Real = double>
class PlainLikelihood {
public:
    PlainLikelihood(const Driver& driver, const Model& model)
        : sample_(*driver.sample), model_(model), nHap_(model.nHap), data_(observedData(driver)) {
        // A copy, since unpack() overwrites the frequencies under par::joint. It has to be filled
        // before score(), which weighs rows by it.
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
            // Empty rows mean that no phase fits the genotypes. Such a person adds nothing, just
            // like one without a phenotype.
            if (y == -9 || (par::binary && y == -1) || rows_[f].empty()) continue;
            // Between plus within is what the child received, and between minus within what the
            // parents kept, so the sign -1 swaps the two. Founders have no within part and do not
            // change.
            Real likelihood = mixture(rows_[f], person, y, data_.flipped[f] ? -1 : 1);
            // Divides by the probability of the phenotype in the whole population of that kind. No
            // flip is needed: there each transmission and its opposite have equal weight.
            if (par::cond) likelihood /= mixture(population_[kindOf(person)], person, y, 1);
            // With par::cond as well, this is Bayes' rule: P(y | g) * P(g) / P(y) = P(g | y).
            if (par::joint) likelihood *= genotypeProb_[f];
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
    using Haplotypes = std::vector<int>;  ///< from 0
    // Indexes population_, which score() sizes to exactly four entries.
    enum Kind { kDiploid, kHemizygous, kTrioChild, kTrioSon };

    static bool hasOneX(const CIndividual& person) { return par::xchr && person.sex == kMale; }

    static Kind kindOf(const CIndividual& person) {
        if (person.box->hasParents) return hasOneX(person) ? kTrioSon : kTrioChild;
        return hasOneX(person) ? kHemizygous : kDiploid;
    }

    // hcode counts from 1. A male's second haplotype is ignored under par::xchr.
    static Haplotypes carriedBy(const CIndividual& founder, const CPhase& phase) {
        const int a = ind::hcode.at(phase.h1) - 1;
        return hasOneX(founder) ? Haplotypes{a} : Haplotypes{a, ind::hcode.at(phase.h2) - 1};
    }

    // An empty list gives 1, so the absent father of a son's X drops out of the weight in
    // addChildren().
    [[nodiscard]] double frequencyOf(const Haplotypes& haplotypes) const {
        double product = 1;
        for (int h : haplotypes) product *= frequency_[h];
        return product;
    }

    /// Whether somebody with haplotypes `own` would have the child's genotypes.
    static bool fits(const Haplotypes& own, const CIndividual& child) {
        for (int l = 0; l < ind::nloci; ++l) {
            const auto& [g1, g2] = child.genotype[l];
            // For a single haplotype front and back are the same, so a son has to look homozygous.
            // The minmax pairs make A/C equal to C/A, and a genotype of 0 fits anything.
            const std::string& a = ind::hap[own.front() + 1].allele[l];
            const std::string& b = ind::hap[own.back() + 1].allele[l];
            if (g1 != "0" && std::minmax(a, b) != std::minmax(g1, g2)) return false;
        }
        return true;
    }

    /// Adds the row of somebody who carries haplotypes `own`, from the `parents` if any.
    void add(Rows& rows, const Haplotypes& own, const std::vector<Haplotypes>& parents,
             double weight) {
        Row row{Vector(nHap_), Vector(nHap_), weight};
        for (int h : own) (parents.empty() ? row.between : row.within)[h] += 1;
        // Parents 1/2 and 1/1 give between counts of 1.5 and 0.5. A child 2/1 then has within
        // counts 1 - 1.5 = -0.5 and 1 - 0.5 = 0.5, and the flipped sum is 2 and 0, the haplotypes
        // not passed on.
        for (const Haplotypes& parent : parents) {
            for (int h : parent) {
                row.between[h] += 1.0 / parent.size();
                row.within[h] -= 1.0 / parent.size();
            }
        }
        // Equal rows give equal predictions, so their weights can be added. Exact comparison works
        // because the counts are multiples of 1/2.
        for (Row& earlier : rows) {
            if (earlier.between != row.between || earlier.within != row.within) continue;
            earlier.weight += row.weight;
            return;
        }
        rows.push_back(row);
    }

    /// Adds every child of these parents, or those that `child` could be. A son's X has no
    /// `father`.
    void addChildren(Rows& rows, const Haplotypes& father, const Haplotypes& mother,
                     const CIndividual* child = nullptr) {
        // The 2 is the mother's choice of egg, and father.size() below the father's choice of
        // sperm. Two diploid parents give each child a quarter, and a father with one X gives each
        // daughter half.
        const double weight = frequencyOf(father) * frequencyOf(mother) / 2;
        for (int egg : mother) {
            if (father.empty() && (!child || fits({egg}, *child))) {
                add(rows, {egg}, {mother}, weight);
            }
            for (int sperm : father) {
                if (child && !fits({sperm, egg}, *child)) continue;
                add(rows, {sperm, egg}, {father, mother}, weight / father.size());
            }
        }
    }

    static double totalWeight(const Rows& rows) {
        double total = 0;
        for (const Row& row : rows) total += row.weight;
        return total;
    }

    // No rows means no division, so the result is empty and the person is still skipped.
    static Rows scaled(Rows rows) {
        const double total = totalWeight(rows);
        for (Row& row : rows) row.weight /= total;
        return rows;
    }

    // Replaces the mixture by one row of expected counts: 2 and 1 copies at weights 0.5 each
    // become 1.5 copies at weight 1. The weights must already sum to 1. An empty input stays
    // empty, as a row of zeros would count the person.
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
        Rows rows;
        if (!person.box->hasParents) {
            for (const CPhase& phase : person.box->phases) {
                const Haplotypes own = carriedBy(person, phase);
                // Under par::cond and par::joint the weight has to be a probability from the
                // current frequencies, not the stored share of the phase.
                add(rows, own, {}, par::cond || par::joint ? frequencyOf(own) : phase.prob);
            }
            return rows;
        }
        // A child's rows come from the parents' phases, filtered by the child's genotypes; the
        // child's own phases are not used.
        for (const CPhase& maternal : person.mat->box->phases) {
            const Haplotypes mother = carriedBy(*person.mat, maternal);
            if (hasOneX(person)) {
                addChildren(rows, {}, mother, &person);
                continue;
            }
            for (const CPhase& paternal : person.pat->box->phases) {
                addChildren(rows, carriedBy(*person.pat, paternal), mother, &person);
            }
        }
        return rows;
    }

    void score() {
        rows_.clear();
        genotypeProb_.clear();
        for (const auto& family : sample_.family) {
            const Rows rows = rowsOf(*family->child);
            // Taken before scaling, which would lose it: the total weight is the probability of
            // the genotypes, needed under par::joint.
            genotypeProb_.push_back(totalWeight(rows));
            rows_.push_back(par::weight ? scaled(rows) : averaged(scaled(rows)));
        }
        population_.assign(4, {});
        // Without par::cond the four populations stay empty. With it the work grows with the
        // fourth power of nHap_: 4 haplotypes make 256 pairs of parents.
        for (int a = 0; par::cond && a < nHap_; ++a) {
            add(population_[kHemizygous], {a}, {}, frequency_[a]);
            for (int b = 0; b < nHap_; ++b) {
                add(population_[kDiploid], {a, b}, {}, frequency_[a] * frequency_[b]);
                addChildren(population_[kTrioSon], {}, {a, b});
                for (int c = 0; c < nHap_; ++c) {
                    if (par::xchr) addChildren(population_[kTrioChild], {c}, {a, b});
                    for (int d = 0; !par::xchr && d < nHap_; ++d) {
                        addChildren(population_[kTrioChild], {c, d}, {a, b});
                    }
                }
            }
        }
    }

    // Reads slots from 1 on, in the fixed order intercept, standard deviation, covariate slopes,
    // interactions, between, within, frequencies. A part that is absent takes no slot, so each ++k
    // depends on all those before it.
    void unpack(const CVector& param) {
        int k = 0;
        // Group 1 is the baseline and keeps 0 without a slot. With groups 1, 2, 1 and a single
        // parameter 0.7, the haplotypes get 0, 0.7 and 0.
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
        // Any real parameter gives a positive frequency: 0 and ln 3 become 0.5 and 0.75, then 0.4
        // and 0.6 after division by 1.25. The rows depend on these, hence the new score().
        for (double& f : frequency_) total += f = 1 / (1 + std::exp(-param[++k]));
        for (double& f : frequency_) f /= total;
        score();
    }

    /// The intercept and the residual variance for somebody with the between-family betas `b`.
    std::pair<double, double> baseline(const Vector& b) const {
        if (!par::fix_mean && !par::fix_var) return {mean_, sd_ * sd_};
        double m = 0;
        // With frequencies 3/4 and 1/4 and betas 0 and 2, m is 0.5, so two haplotypes have mean 1
        // and variance 2 * (0.1875 + 0.5625) = 1.5.
        for (int h = 0; h < nHap_; ++h) m += b[h] * frequency_[h];
        double mean = 2 * m;
        double variance = 0;
        for (int h = 0; h < nHap_; ++h) variance += 2 * (b[h] - m) * (b[h] - m) * frequency_[h];
        for (int c = 0; c < par::covn; ++c) {
            mean += covBeta_[c] * sample_.covariate[c]->mean;
            variance += covBeta_[c] * covBeta_[c] * sample_.covariate[c]->var;
        }
        // Leaves a residual of 5% of the total where the effects explain more than all of it,
        // since the density needs a positive variance.
        if (variance > par::fixed_var) variance = 0.95 * par::fixed_var;
        return {par::fix_mean ? par::fixed_mean - mean : mean_,
                par::fix_var ? par::fixed_var - variance : sd_ * sd_};
    }

    Real mixture(const Rows& rows, const CIndividual& person, double y, int sign) {
        b_ = betaB_;
        w_ = betaW_;
        // The interactions go in before baseline(), so that a fixed mean or variance accounts for
        // this person's own effects.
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
            // Changing the sign of eta gives the other status directly. Taking 1 minus a
            // probability close to 1 would lose a tiny result to rounding.
            total += row.weight * (par::binary ? 1 / (1 + std::exp(y == 0 ? eta : -eta))
                                               : std::exp(-(y - eta) * (y - eta) / (2 * variance)) /
                                                     std::sqrt(2 * std::numbers::pi * variance));
        }
        return total;
    }

    // Held by reference, so the sample must outlive this object.
    const CSample& sample_;
    Model model_;
    int nHap_;
    Replicate data_;
    std::vector<Rows> rows_, population_;
    double mean_ = 0, sd_ = 0;
    Vector frequency_, genotypeProb_, covBeta_, betaB_, betaW_, b_, w_;
    std::vector<Vector> gxeBeta_;
};
