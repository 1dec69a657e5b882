#pragma once

// A window's sample, reduced to the distinct terms of one model's likelihood.
//
// Thousands of people share a few dozen design rows, and fewer still that a model can tell apart.
// So each distinct row is stored once, each distinct mixture of rows once, and the people with one
// mixture (and one value of a binary trait) form a term. Under --cond everybody also belongs to a
// second term, with the dummy's mixture, which divides. A replicate only recounts the terms, and
// new frequencies only reweight the mixtures.

#include <array>
#include <span>
#include <vector>

#include "analysis/model.h"
#include "analysis/permutation.h"
#include "analysis/scoring.h"

/// A row's part in a mixture; the weights of a mixture sum to 1.
struct Share {
    int row;
    double weight;
};

struct Term {
    std::span<const Share> mixture;
    bool divides;   ///< a denominator of the conditional likelihood
    bool affected;  ///< for a binary trait
    int first;      ///< its people are entries first .. first + count - 1 of Terms' lists
    int count;
    double mean = 0;     ///< of the trait
    double squares = 0;  ///< of a quantitative trait's deviations from that mean
};

/// A list of numbers that loops run along.
using Column = std::vector<double>;

class Terms {
public:
    /// Reduces the sample, which must have been scored, at the frequencies ind::hapfreq1.
    /// There are no terms until the first recount().
    Terms(const Driver& driver, const Model& model);
    Terms(const Terms&) = delete;
    Terms& operator=(const Terms&) = delete;

    /// Forms the terms from everyone who has both rows and a phenotype.
    void recount(const Replicate& replicate);
    /// Under --joint, brings the mixtures in line with new haplotype frequencies.
    void reweight(const CVector& frequencies);
    /// Under --joint, the log-probability at those frequencies of the genotypes of all who count.
    [[nodiscard]] double genotypeLogLikelihood() const;

    [[nodiscard]] int countCovariates() const { return static_cast<int>(centre.size()); }

    /// The rows, as a column for each of groups 2, 3, ...; none for a kind that the model lacks.
    /// A total model has the sum of both kinds in `between`.
    std::vector<Column> between;
    std::vector<Column> within;
    int nRow = 0;

    std::vector<Term> terms;
    Column trait;                   ///< by entry; not filled where counts say it all
    std::vector<Column> covariate;  ///< by entry, less its centre; those that the model uses
    Column centre;                  ///< each covariate's mean over the people with rows
    Column reach;                   ///< each covariate's largest distance from its centre

    // Of the people who count.
    int nPeople = 0;
    double traitMean = 0;
    double traitVariance = 0;

private:
    /// A row with its weight, before the weights of equal rows are added up and scaled.
    struct Source {
        int row;
        PhaseWeight weight;
    };

    struct Mixture {
        std::vector<Source> sources;  ///< in order of row
        bool divides;
        int meanRow = -1;  ///< if it is replaced by its mean (--noweight), the row that holds that
        std::vector<Share> shares = {};
        double total = 1;  ///< of the weights before scaling
        int people = 0;    ///< how many it is the mixture of in this replicate
    };

    /// An index person with rows, and the numbers of its mixtures.
    struct Member {
        int family;
        std::array<int, 2> mixture;  ///< as scored, and with the within rows negated
        int denominator;
    };

    class Builder;

    void centreCovariates(const CSample& sample, int nCovariate);
    void averageRows(const Mixture& mixture, const CVector& frequencies);
    void fillEntries(const Replicate& replicate, int nEntry);
    void summariseTrait();
    /// Calls `visit(member number, bucket)` for each entry; a bucket is a possible term.
    template <class Visitor>
    void forEachEntry(const Replicate& replicate, Visitor visit) const;

    std::vector<Mixture> mixtures_;
    std::vector<Member> members_;
    std::vector<Column> memberCovariate_;
    std::vector<int> buckets_;  ///< in recount(), first a bucket's size and then its next entry
};
