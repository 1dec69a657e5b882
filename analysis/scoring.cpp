/*
 * Turns each person's phases into design rows with probabilities and keeps them in the person's
 * CBox. scoreSample sends each family's child through score, which takes the path with or without
 * parents; both paths build PhaseRows with a Coding and hand them to storeRows, which weighs,
 * averages on request, merges and scales them. The weights read ind::hapfreq1, so the frequencies
 * must be set beforehand. Under par::cond, scoreDummies then does the same for the dummies, from
 * lists of all possible phases. phaseRows builds the same rows without storing them, so their
 * weights remain functions of the frequencies.
 */
#include "analysis/scoring.h"

#include <algorithm>
#include <map>

#include "analysis/helper.h"
#include "analysis/listings.h"
#include "analysis/output.h"
#include "analysis/parameters.h"
#include "analysis/trios.h"
#include "numeric/error.h"

namespace {

constexpr const char* kLostHaplotype = "Internal error -- haplotype gone missing";
constexpr const char* kLostInCoding = "Internal error -- oh dear, a haplotype has gone missing...";

// Numbers count from 1, which leaves 0 to mean that the haplotype has none. Stopping here keeps
// that 0 from being used as an index into a row.
int numberOrStop(const CHaplotype& haplotype, const char* message = kLostHaplotype) {
    const int number = ind::numberOf(haplotype);
    if (number == 0) error(message);
    return number;
}

/// How a person's pair of haplotypes becomes a row.
class Coding {
public:
    // additive() reads dominant_ and recessive_, so these must stay declared, and hence
    // initialised, before lastDistinct_. The limit of 2 makes haplotypes 2, 3 and so on one; a
    // limit of nHap changes nothing.
    Coding(const Driver& driver, const CIndividual& person, int nHap)
        : hemizygous_(helper::isHemizygous(person)),
          nHap_(nHap),
          lastDistinct_(!additive() && driver.testHap == 1 ? 2 : nHap) {}

    [[nodiscard]] CVector zeros() const { return CVector(nHap_); }

    [[nodiscard]] bool hemizygous() const { return hemizygous_; }

    /// The numbers of the haplotypes that the person has in this phase; 0 for the paternal one of
    /// a hemizygous person.
    [[nodiscard]] std::array<int, 2> carried(const CPhase& phase,
                                             const char* message = kLostHaplotype) const {
        // The paternal haplotype of a hemizygous person is not even looked up, so it may lack a
        // number without stopping the run.
        return {hemizygous_ ? 0 : numberOrStop(phase.h1, message), numberOrStop(phase.h2, message)};
    }

    // For haplotypes 2 and 2, element 2 becomes 2 in the additive coding and 1 in the other two.
    // For 1 and 2, the additive and dominant rows have a 1 at both, and the recessive row is all
    // 0. A hemizygous person leaves before the numbers are lowered to lastDistinct_, and `a` is
    // then ignored.
    [[nodiscard]] CVector pair(int a, int b) const {
        if (hemizygous_) return single(b);
        a = std::min(a, lastDistinct_);
        b = std::min(b, lastDistinct_);
        CVector row = zeros();
        if (recessive_ && a != b) return row;
        row[a] = 1;
        row[b] = additive() ? row[b] + 1 : 1;
        return row;
    }

private:
    // One copy counts as 1 under each coding, also the recessive one, since there is no second
    // copy to compare it with.
    [[nodiscard]] CVector single(int haplotype) const {
        CVector row = zeros();
        row[haplotype] = 1;
        return row;
    }

    [[nodiscard]] bool additive() const { return !dominant_ && !recessive_; }

    bool dominant_ = par::model_dom;
    bool recessive_ = par::model_rec;
    bool hemizygous_;
    int nHap_;
    /// Haplotype 1 is tested through the effect of all others together. Dominant and recessive
    /// codings must then take those for one haplotype, or two different ones would count twice, or
    /// not at all.
    int lastDistinct_;
};

// The within rows are all 0, as there are no parents to set an expectation. Under par::cond or
// par::joint the weight names the haplotypes, so that it can be worked out again at other
// frequencies; otherwise it is the fixed probability of the phase.
std::vector<PhaseRow> rowsWithoutParents(const std::vector<CPhase>& phases, const Coding& coding) {
    std::vector<PhaseRow> rows;
    rows.reserve(phases.size());
    for (const CPhase& phase : phases) {
        const auto [a, b] = coding.carried(phase, par::cond ? kLostHaplotype : kLostInCoding);
        rows.push_back(
            {coding.pair(a, b), coding.zeros(),
             par::cond || par::joint ? PhaseWeight{1, {a, b}} : PhaseWeight{phase.prob}});
    }
    return rows;
}

/// The mean row of the children that these parents can have. Under every coding a child's within
/// row then has expectation 0, which is what protects its test against stratification.
CVector expectedRow(const CParentalPhase& parents, const RecombinationTable& theta,
                    const Coding& coding) {
    // This runs over the children that the parents could have, not over the child's own phases. If
    // half of them carry 1 and 1 and half 1 and 2, the additive mean over two haplotypes is (1.5,
    // 0.5).
    const auto children =
        enumerateGivenParents(parents.paternal, parents.maternal, theta, par::recomb);
    CVector expected = coding.zeros();
    double total = 0;
    for (const CPhase& child : children) {
        const int a = ind::numberOf(child.h1);
        const int b = ind::numberOf(child.h2);
        // A child with an unnumbered haplotype is left out of both the sum and the total, so the
        // result is the mean over the others. For a hemizygous child, `a` may be 0 because pair()
        // does not use it.
        if ((a == 0 && !coding.hemizygous()) || b == 0) continue;
        // Relative to the first, equally likely children weigh exactly 1, so equal rows can merge.
        const double weight = child.prob / children.front().prob;
        CVector row = coding.pair(a, b);
        row.multiply(weight);
        expected = expected + row;
        total += weight;
    }
    expected.multiply(1 / total);
    return expected;
}

// The between and the within row of a child add up to its own coded pair. The between row depends
// on the parents alone, so it is worked out once for each configuration and shared by all of its
// kidPhases.
std::vector<PhaseRow> rowsWithParents(const std::vector<CParentalPhase>& configurations,
                                      const RecombinationTable& theta, const Coding& coding) {
    std::vector<PhaseRow> rows;
    for (const CParentalPhase& parents : configurations) {
        // A father has one X chromosome, which plays no part for a son.
        const std::array carried = {par::xchr ? 0 : numberOrStop(parents.paternal.h1),
                                    coding.hemizygous() ? 0 : numberOrStop(parents.paternal.h2),
                                    numberOrStop(parents.maternal.h1),
                                    numberOrStop(parents.maternal.h2)};
        const CVector expected = expectedRow(parents, theta, coding);
        for (const CPhase& child : parents.kidPhases) {
            const auto [a, b] = coding.carried(child);
            // The frequencies of the parents' haplotypes are not in this factor; PhaseWeight::at
            // multiplies them in, taking 1 for a haplotype number of 0.
            const double factor = parents.count * parents.genotypeProb * child.prob;
            rows.push_back({expected, coding.pair(a, b) - expected, {factor, carried}});
        }
    }
    return rows;
}

/// Where a person's rows are kept.
struct RowStore {
    // The members are references into the caller's box, so the const functions below still change
    // what is stored there.
    CColVector& prob;
    CMatrix& between;
    CMatrix& within;
    int& nRow;

    // With an nHap of 0 the rows start without elements and get their length when a whole row is
    // assigned to them.
    void resize(int rows, int nHap) const {
        nRow = rows;
        prob = CColVector(rows);
        between = within = CMatrix(rows, nHap);
    }

    // Probabilities that sum to 0, as with no rows at all, are left as they are rather than
    // divided by 0.
    void scaleToSumOne() const {
        const double sum = prob.sum();
        if (sum <= 0) return;
        for (double& probability : prob) probability /= sum;
    }

    /// Replaces the rows, if there are any, by their expectation.
    void average() const {
        // The probabilities must sum to 1 before the products, which are then weighted means, and
        // the means must be taken before resize() discards the rows. Rows (2, 0) and (1, 1) with
        // probabilities 0.25 and 0.75 become the single row (1.25, 0.75). If all probabilities are
        // 0, no row is left.
        if (nRow == 0) return;
        scaleToSumOne();
        const CRowVector meanBetween = prob.transpose() * between;
        const CRowVector meanWithin = prob.transpose() * within;
        resize(prob.sum() > 0 ? 1 : 0, meanBetween.getCol());
        if (nRow == 0) return;
        prob[1] = 1;
        between[1] = meanBetween;
        within[1] = meanWithin;
    }
};

/// Stores the rows merged and scaled; false, and none stored, if there are too many.
bool storeRows(std::vector<PhaseRow> rows, const RowStore& store, bool trio, bool average,
               int threshold) {
    // The store counts its rows from 1 and the vector from 0. The rows are moved out of the
    // vector, which was passed by value for that purpose.
    store.resize(rows.size(), 0);
    for (int i = 1; i <= store.nRow; ++i) {
        store.prob[i] = rows[i - 1].weight.at(ind::hapfreq1);
        store.between[i] = std::move(rows[i - 1].between);
        store.within[i] = std::move(rows[i - 1].within);
    }
    if (average) store.average();
    if (par::dump) dumpRows(Stage::kBeforeMerging, trio, store.prob, store.between, store.within);

    if (par::collapse_phase_speedup) {
        helper::collapsePhases(store.prob, store.between, store.within);
    }
    // Merging may have shortened prob, so the number of rows is read back from it before it is
    // held against the threshold.
    store.nRow = store.prob.getCol();
    // A threshold of 0 or less sets no limit. With a threshold of 10, 9 merged rows are kept and
    // 10 are rejected.
    const bool informative = threshold <= 0 || store.nRow < threshold;
    if (!informative) store.resize(0, 0);
    store.scaleToSumOne();
    if (par::dump) dumpRows(Stage::kAfterMerging, trio, store.prob, store.between, store.within);
    return informative;
}

// Gives std::map the strict order that it needs for its keys. The within rows are compared just
// where the between rows are equal.
struct RowOrder {
    bool operator()(const helper::vpair& a, const helper::vpair& b) const {
        return a.first == b.first ? std::ranges::lexicographical_compare(a.second, b.second)
                                  : std::ranges::lexicographical_compare(a.first, b.first);
    }
};

// The probability is that of an ordered pair, two independent draws from the haplotype
// frequencies, so there is no factor 2 for different haplotypes.
CPhase phaseOf(int a, int b) {
    return {ind::hap[a], ind::hap[b], ind::hapfreq1[a] * ind::hapfreq1[b]};
}

}  // namespace

// The phases of a dummy are in the driver's shared lists and not in its own box, as scoreDummies
// passes those lists to score.
std::vector<PhaseRow> phaseRows(const Driver& driver, const CIndividual& person, int nHap) {
    const Coding coding(driver, person, nHap);
    const CBox& box = *person.box;
    const bool dummy = driver.isDummy(&person);
    return box.hasParents ? rowsWithParents(dummy ? driver.allParentalPhases : box.parentalPhases,
                                            driver.map->recomb, coding)
                          : rowsWithoutParents(dummy ? driver.allPhases : box.phases, coding);
}

void helper::collapsePhases(CVector& prob, CMatrix& between, CMatrix& within) {
    if (prob.getCol() < 2) return;
    std::map<vpair, double, RowOrder> merged;
    for (int i = 1; i <= prob.getCol(); ++i) {
        // A new key starts at probability 0, so the first row of a kind and its repeats are added
        // alike. The rows are moved into the map, and both matrices must therefore be built anew
        // below.
        merged[{std::move(between[i]), std::move(within[i])}] += prob[i];
    }
    prob.setCol(merged.size());
    between = within = CMatrix(merged.size(), 0);
    int i = 0;
    for (const auto& [rows, probability] : merged) {
        prob[++i] = probability;
        between[i] = rows.first;
        within[i] = rows.second;
    }
}

// A dummy keeps its rows under --noweight: the likelihood of a trait value in the population is a
// mean over genotypes, which the likelihood at the mean genotype cannot stand in for.

void Driver::scoreWithoutParents(std::vector<CPhase>& phases, CColVector& prob, CMatrix& between,
                                 CMatrix& within, int& nRow, int nHap, const CIndividual* person,
                                 int threshold) const {
    trace("scoreWithoutParents()", person->id, '\n');
    auto rows = rowsWithoutParents(phases, Coding(*this, *person, nHap));
    if (par::dump) dumpScoring(phases, *person);
    const bool average = !par::weight && !isDummy(person);
    // isDummy has to recognise the dummy already here, or its rows would be averaged under
    // --noweight.
    if (!storeRows(std::move(rows), {prob, between, within, nRow}, false, average, threshold)) {
        // A person whose rows were rejected loses the phases as well, so that the box holds
        // neither.
        phases.clear();
    }
}

void Driver::scoreWithParents(std::vector<CParentalPhase>& configurations, CColVector& prob,
                              CMatrix& between, CMatrix& within, int& nRow, int nHap,
                              const CIndividual* person, int threshold) const {
    trace("scoreWithParents() for ", person->id, " \n");
    auto rows = rowsWithParents(configurations, map->recomb, Coding(*this, *person, nHap));
    for (std::size_t c = 0; c < configurations.size(); ++c) {
        trace("considering parental phase ", c, " of ", configurations.size(), '\n');
        if (par::dump) dumpScoring(configurations[c], *person);
    }
    const bool average = !par::weight && !isDummy(person);
    if (!storeRows(std::move(rows), {prob, between, within, nRow}, true, average, threshold)) {
        configurations.clear();
    }
}

void Driver::scoreSample(int nHap) {
    for (const auto& family : sample->family) {
        traceInReport("\n ++ About the score ", family->name, " ++ \n");
        CBox& box = *family->child->box;
        // Index people are held to par::uninform_threshold, while the dummies below get a
        // threshold of 0 and keep their rows however many there are.
        score(box, box.phases, box.parentalPhases, nHap, par::uninform_threshold);
    }
    if (par::cond) scoreDummies(nHap);
}

void Driver::score(CBox& box, std::vector<CPhase>& phases,
                   std::vector<CParentalPhase>& configurations, int nHap, int threshold) const {
    if (box.hasParents) {
        scoreWithParents(configurations, box.prob, box.X, box.W, box.nphase, nHap, box.ind,
                         threshold);
    } else {
        scoreWithoutParents(phases, box.prob, box.X, box.W, box.nphase, nHap, box.ind, threshold);
    }
}

void Driver::scoreDummies(int nHap) {
    const auto provide = [&](std::unique_ptr<Dummy>& dummy, const char* id, int sex, bool trio) {
        // The dummy must be assigned before score is called, because isDummy compares addresses
        // with these pointers. A later call reuses the dummy and replaces its rows.
        if (!dummy) dummy = std::make_unique<Dummy>(sample, id, sex, trio);
        // The threshold of 0 also protects the shared lists: a rejection would clear them, and on
        // the X chromosome the male dummy uses the same list after the female one.
        score(dummy->store, allPhases, allParentalPhases, nHap, 0);
    };
    // The lists hold probabilities made from the current frequencies, so they are rebuilt in each
    // call, before any dummy is scored from them.
    if (!par::no_unrel) allPhases = allPossibleWithoutParents(ind::nloci, nHap);
    if (!par::no_trios) allParentalPhases = allPossibleWithParents(ind::nloci, nHap);
    traceInReport("\n ++ About the score denominator ++ \n");
    if (!par::no_unrel) provide(everyMan, "EveryMan", kFemale, false);
    if (!par::no_unrel && par::xchr) provide(everyMale, "EveryMan", kMale, false);
    if (!par::no_trios) provide(everyTrio, "EveryTrio", kFemale, true);
    if (!par::no_trios && par::xchr) provide(everySon, "EveryTrio", kMale, true);
}

// box points into the object itself, so a dummy has to stay at its address; the driver's
// unique_ptr sees to that.
Dummy::Dummy(CSample* owner, const char* name, int sexCode, bool hasParents) : CIndividual(owner) {
    id = name;
    sex = sexCode;
    box = &store;
    store.hasParents = hasParents;
}

// The dummy asked for must have been made by scoreDummies, or a null pointer is dereferenced here.
const CIndividual& Driver::dummyFor(const CIndividual& person) const {
    if (helper::isHemizygous(person)) return person.box->hasParents ? *everySon : *everyMale;
    return person.box->hasParents ? *everyTrio : *everyMan;
}

bool Driver::isDummy(const CIndividual* person) const {
    return person == everyMan.get() || person == everyMale.get() || person == everyTrio.get() ||
           person == everySon.get();
}

// Both orders of two different haplotypes are listed. Two haplotypes give (1, 1), (1, 2), (2, 1)
// and (2, 2), whose probabilities sum to 1 if the frequencies do.
std::vector<CPhase> Driver::allPossibleWithoutParents(int /*nLoci*/, int nHap) {
    std::vector<CPhase> phases;
    for (int a = 1; a <= nHap; ++a) {
        for (int b = 1; b <= nHap; ++b) phases.push_back(phaseOf(a, b));
    }
    return phases;
}

std::vector<CParentalPhase> Driver::allPossibleWithParents(int /*nLoci*/, int nHap) const {
    trace("\n in allPossibleWithParents() \n");
    std::vector<CPhase> genotypes;
    for (int a = 1; a <= nHap; ++a) {
        // Parental genotypes are unordered, with a no greater than b; the count of a configuration
        // makes up for the orders left out.
        for (int b = a; b <= nHap; ++b) genotypes.push_back(phaseOf(a, b));
    }
    const auto orders = [](const CPhase& genotype) { return genotype.h1 == genotype.h2 ? 1 : 2; };
    std::vector<CParentalPhase> configurations;
    for (auto father = genotypes.begin(); father != genotypes.end(); ++father) {
        // The father's single X chromosome is written as a pair of equal haplotypes, so his other
        // genotypes are skipped.
        if (par::xchr && father->h1 != father->h2) continue;
        // On an autosome the parents can change places, so one order stands for both.
        for (auto mother = par::xchr ? genotypes.begin() : father; mother != genotypes.end();
             ++mother) {
            // The count says how many ordered arrangements a configuration stands for. On an
            // autosome, parents 1/2 and 1/1 count 2 * 1 * 2 = 4. With two haplotypes the six
            // configurations count 1, 4, 2, 4, 4 and 1, together the 16 ways to fill four places;
            // on the X chromosome the counts add up to 8, for three places.
            configurations.push_back(
                {*father, *mother,
                 enumerateGivenParents(*father, *mother, map->recomb, par::recomb),
                 orders(*father) * orders(*mother) * (par::xchr || father == mother ? 1 : 2)});
        }
    }
    return configurations;
}
