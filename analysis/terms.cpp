/*
 * Reduces scored people to numbered design rows and weighted mixtures of them, then counts each
 * replicate into terms. The constructor runs Builder once over the index people, after which the
 * set of mixtures and the number of shares in each stay fixed. recount() sorts people into terms,
 * while reweight() changes only weights, totals and mean rows, in place. Terms hold spans over the
 * shares, so they see new weights without a recount. The genotype likelihood needs both: head
 * counts from recount() and totals from reweight().
 */
#include "analysis/terms.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>

#include "analysis/helper.h"
#include "analysis/parameters.h"
#include "numeric/cmymath.h"

namespace {

constexpr int kNone = -1;

double meanOf(std::span<const double> values) {
    return values.empty() ? 0 : std::reduce(values.begin(), values.end()) / values.size();
}

}  // namespace

/// Numbers the distinct rows and mixtures as it meets them, and adds each new one to the Terms.
class Terms::Builder {
public:
    Builder(Terms& terms, const Driver& driver, const Model& model)
        : terms_(terms), driver_(driver), model_(model) {
        // Group 1 is the baseline and gets no column, so four groups give three columns. With one
        // group there are none: each row is then empty, and everyone with rows shares row 0.
        terms_.between.resize(model.usesBetween() ? model.nGroup - 1 : 0);
        terms_.within.resize(model.within && !model.total ? model.nGroup - 1 : 0);
    }

    /// Adds the family's index person, unless that has no rows.
    void addMember(int family, const CIndividual& person) {
        const int asScored = mixtureOf(person, 1);
        if (asScored == kNone) return;
        // Without a flip both numbers are the same, so forEachEntry() can index by the replicate's
        // flag without asking whether this person may flip.
        const bool flips = par::gperm && person.box->hasParents;
        terms_.members_.push_back({family,
                                   {asScored, flips ? mixtureOf(person, -1) : asScored},
                                   par::cond ? denominatorOf(driver_.dummyFor(person)) : kNone});
    }

private:
    /// The factors of a person's weights, by row and by the haplotypes whose frequencies they take.
    using Factors = std::map<std::pair<int, std::array<int, 4>>, double>;

    int denominatorOf(const CIndividual& dummy) {
        const auto [entry, isNew] = denominators_.try_emplace(&dummy);
        if (isNew) entry->second = mixtureOf(dummy, 1);
        return entry->second;
    }

    int mixtureOf(const CIndividual& person, double withinSign) {
        Factors factors = factorsOf(person, withinSign);
        if (factors.empty()) return kNone;
        const int firstRow = factors.begin()->first.first;
        // The map is ordered by row, so equal first and last rows mean that there is just one. Its
        // share is 1 whatever the weights, so people at 0.3 and at 0.8 can then have one mixture.
        // Under --joint the weights must stay, since their total enters genotypeLogLikelihood().
        const bool certain = firstRow == factors.rbegin()->first.first;
        if (certain && !par::joint) factors = {{{firstRow, {}}, 1.0}};

        const bool divides = driver_.isDummy(&person);
        // The size before insertion is the number that a new mixture will get. `divides` is in the
        // key to keep denominators apart from people with the same rows.
        const auto [entry, isNew] =
            mixtures_.try_emplace({divides, std::move(factors)}, terms_.mixtures_.size());
        if (isNew) {
            Mixture& mixture = terms_.mixtures_.emplace_back(Mixture{{}, divides});
            for (const auto& [key, factor] : entry->first.second) {
                mixture.sources.push_back({key.first, {factor, key.second}});
            }
            // This row is a placeholder that averageRows() overwrites at each reweight(). It
            // bypasses `rows_`, since a person matched to it would have values that change with
            // the frequencies.
            if (!par::weight && !divides && !certain) mixture.meanRow = appendRow();
        }
        return entry->second;
    }

    Factors factorsOf(const CIndividual& person, double withinSign) {
        const CBox& box = *person.box;
        const double betweenSign = par::no_between_trios && box.hasParents ? 0 : 1;
        Factors factors;
        const auto add = [&](const CVector& between, const CVector& within, PhaseWeight weight) {
            if (weight.factor <= 0) return;
            // Sorting gives {2, 1, 4, 3} and {1, 2, 3, 4} one key, so on equal rows their factors
            // add up to one source. reduce() must come before numberOfRow(), which looks up what
            // is in `row_`.
            std::ranges::sort(weight.haplotypes);
            reduce(between, betweenSign, within, withinSign);
            factors[{numberOfRow(), weight.haplotypes}] += weight.factor;
        };
        if (par::joint) {
            // The store holds the weights only at the phased frequencies.
            for (const PhaseRow& row : phaseRows(driver_, person, model_.nHap)) {
                add(row.between, row.within, row.weight);
            }
        } else {
            for (int i = 1; i <= box.nphase; ++i) add(box.X[i], box.W[i], {box.prob[i]});
        }
        return factors;
    }

    /// Makes `row_` what the model can see of a design row.
    void reduce(const CVector& between, double betweenSign, const CVector& within,
                double withinSign) {
        const int withinOffset = model_.total ? 0 : terms_.between.size();
        row_.assign(terms_.between.size() + terms_.within.size(), 0);
        for (int h = 1; h <= model_.nHap; ++h) {
            // Haplotypes of one group add up: with groups 1, 2, 3, 2 the second and fourth go to
            // column 0, the third to column 1, and the first, in the baseline, nowhere.
            const int column = model_.hapGroup[h] - 2;
            if (column < 0) continue;
            if (model_.usesBetween()) row_[column] += betweenSign * between[h];
            if (model_.usesWithin()) row_[withinOffset + column] += withinSign * within[h];
        }
    }

    int numberOfRow() {
        const auto [entry, isNew] = rows_.try_emplace(row_);
        if (isNew) entry->second = appendRow();
        return entry->second;
    }

    int appendRow() {
        auto element = row_.begin();
        for (Column& column : terms_.between) column.push_back(*element++);
        for (Column& column : terms_.within) column.push_back(*element++);
        return terms_.nRow++;
    }

    Terms& terms_;
    const Driver& driver_;
    const Model& model_;
    std::vector<double> row_;
    std::map<std::vector<double>, int> rows_;
    std::map<std::pair<bool, Factors>, int> mixtures_;
    std::map<const CIndividual*, int> denominators_;
};

Terms::Terms(const Driver& driver, const Model& model) {
    const CSample& sample = *driver.sample;
    Builder builder(*this, driver, model);
    for (int f = 0; f < sample.countFamily(); ++f) builder.addMember(f, *sample.family[f]->child);
    centreCovariates(sample, model.cov || model.gxe ? par::covn : 0);

    // Sources are in order of row, so comparing with the last share is enough: rows 3, 3, 5 give
    // shares for 3 and 5. With a mean row there is one share, whose weight stays 1.
    for (Mixture& mixture : mixtures_) {
        for (const Source& source : mixture.sources) {
            const int row = mixture.meanRow == kNone ? source.row : mixture.meanRow;
            if (mixture.shares.empty() || mixture.shares.back().row != row) {
                mixture.shares.push_back({row, 1});
            }
        }
    }
    reweight(ind::hapfreq1);
}

// Stores by member number, not by family. Values 1, 2 and 6 get centre 3 and become -2, -1 and 3,
// so the reach is 3.
void Terms::centreCovariates(const CSample& sample, int nCovariate) {
    covariate.resize(nCovariate);
    for (int c = 0; c < nCovariate; ++c) {
        Column& values = memberCovariate_.emplace_back();
        for (const Member& member : members_) {
            values.push_back(sample.family[member.family]->child->cov[c]);
        }
        centre.push_back(meanOf(values));
        reach.push_back(0);
        for (double& value : values) {
            value -= centre[c];
            reach[c] = std::max(reach[c], std::abs(value));
        }
    }
}

void Terms::reweight(const CVector& frequencies) {
    for (Mixture& mixture : mixtures_) {
        mixture.total = 0;
        for (const Source& source : mixture.sources) mixture.total += source.weight.at(frequencies);
        if (mixture.meanRow != kNone) averageRows(mixture, frequencies);
        if (mixture.shares.size() == 1) continue;

        // Shares and sources run in the same row order, so one pass serves. Weights 0.1, 0.3 and
        // 0.4 on rows 3, 3 and 5 total 0.8 and give two shares of 0.5.
        auto source = mixture.sources.begin();
        for (Share& share : mixture.shares) {
            share.weight = 0;
            for (; source != mixture.sources.end() && source->row == share.row; ++source) {
                share.weight += source->weight.at(frequencies);
            }
            share.weight /= mixture.total;
        }
    }
}

double Terms::genotypeLogLikelihood() const {
    double sum = 0;
    for (const Mixture& mixture : mixtures_) {
        if (!mixture.divides) sum += mixture.people * std::log(mixture.total);
    }
    return sum;
}

void Terms::averageRows(const Mixture& mixture, const CVector& frequencies) {
    for (auto* columns : {&between, &within}) {
        for (Column& column : *columns) {
            double sum = 0;
            for (const Source& source : mixture.sources) {
                sum += source.weight.at(frequencies) * column[source.row];
            }
            column[mixture.meanRow] = sum / mixture.total;
        }
    }
}

// Mixture 3 has buckets 6 and 7, the odd one for affected people; a quantitative trait leaves the
// odd ones empty.
template <class Visitor>
void Terms::forEachEntry(const Replicate& replicate, Visitor visit) const {
    const bool binary = par::binary;
    for (int m = 0; m < std::ssize(members_); ++m) {
        const Member& member = members_[m];
        const double phenotype = replicate.phenotype[member.family];
        if (helper::isMissing(phenotype)) continue;
        const int affected = static_cast<int>(binary && phenotype > kUnaffected);
        visit(m, 2 * member.mixture[replicate.flipped[member.family]] + affected);
        if (member.denominator != kNone) visit(m, 2 * member.denominator + affected);
    }
}

void Terms::recount(const Replicate& replicate) {
    buckets_.assign(2 * mixtures_.size(), 0);
    forEachEntry(replicate, [this](int, int bucket) { ++buckets_[bucket]; });

    terms.clear();
    for (Mixture& mixture : mixtures_) mixture.people = 0;
    int nEntry = 0;
    for (int bucket = 0; bucket < std::ssize(buckets_); ++bucket) {
        // The first half of a counting sort: sizes 2, 0, 3 become first entries 0, 2, 2, with five
        // entries in all.
        const int count = std::exchange(buckets_[bucket], nEntry);
        if (count == 0) continue;
        Mixture& mixture = mixtures_[bucket / 2];
        mixture.people += count;
        terms.push_back({mixture.shares, mixture.divides, bucket % 2 == 1, nEntry, count});
        nEntry += count;
    }
    if (!par::binary || !covariate.empty()) fillEntries(replicate, nEntry);
    summariseTrait();
}

void Terms::fillEntries(const Replicate& replicate, int nEntry) {
    trait.resize(nEntry);
    for (Column& column : covariate) column.resize(nEntry);
    forEachEntry(replicate, [&](int m, int bucket) {
        // Moves the bucket's start along, so this can run only once after recount() has turned
        // sizes into starts.
        const int entry = buckets_[bucket]++;
        trait[entry] = replicate.phenotype[members_[m].family];
        for (int c = 0; c < countCovariates(); ++c) covariate[c][entry] = memberCovariate_[c][m];
    });
}

void Terms::summariseTrait() {
    double sum = 0;
    nPeople = 0;
    for (Term& term : terms) {
        term.mean = term.affected ? 1 : 0;
        if (!par::binary) {
            const auto values = std::span(trait).subspan(term.first, term.count);
            term.mean = meanOf(values);
            for (double value : values) term.squares += mymath::sqr(value - term.mean);
        }
        // A denominator repeats people already counted, so it gets a mean but stays out of the
        // sample's figures.
        if (term.divides) continue;
        nPeople += term.count;
        sum += term.count * term.mean;
    }
    traitMean = sum / std::max(nPeople, 1);

    // Adds the spread inside terms to that between them. Values 1 and 3 in one term and 5 in
    // another: 2 + 2 * 1 + 4 = 8, over 3 people.
    double squares = 0;
    for (const Term& term : terms) {
        if (!term.divides) {
            squares += term.squares + term.count * mymath::sqr(term.mean - traitMean);
        }
    }
    traitVariance = squares / std::max(nPeople, 1);
}
