/*
 * Draws the permuted data of a run and turns the statistics computed from them into empirical
 * p-values. The original phenotypes must be stored first, and once only, since storeOriginal
 * appends and each phenotype permutation is drawn from those lists. Tables drawn in advance have a
 * row for each replicate and a column for each family; advance uses row `number`, counted from 1.
 * In a series of statistics the observed value comes first and the replicates follow.
 */
#include "analysis/permutation.h"

#include <algorithm>
#include <cmath>

#include "analysis/output.h"
#include "analysis/parameters.h"
#include "numeric/cmymath.h"
#include "numeric/crandom.h"
#include "numeric/error.h"

namespace {

/// Two fits of equivalent data can differ by this much.
constexpr double kTie = 1e-6;

/// 16 GB. The system would grant a larger table row by row, and then kill the run.
constexpr double kMaxTableCells = 2e9;

CMatrix replicateTable(int nFamily) {
    constexpr int kRowOverhead = 8;
    // The factor 1.0 makes the product a double, where an int could overflow. With 1992 families,
    // 1,000,000 replicates come to exactly 2e9 and pass; with 1993 they are refused.
    if (1.0 * par::perm * (nFamily + kRowOverhead) > kMaxTableCells) {
        error("Too many permutations to draw in advance: ask for fewer");
    }
    return {par::perm, nFamily};
}

std::vector<double> originalPhenotypes(const Driver& driver) {
    return par::binary ? std::vector<double>(driver.origAffected.begin(), driver.origAffected.end())
                       : driver.origQT;
}

// `permuted` must have room for values.size() numbers.
void drawPermutation(const std::vector<double>& values, double* permuted) {
    std::vector<int> order(values.size());
    mymath::permute(order);
    for (int source : order) *permuted++ = values[source];
}

double randomSign() {
    return CRandom::rand() < 0.5 ? 1 : -1;
}

/// For each value of a series, the share of the series that is at least as large. The replicates
/// are ranked among themselves, the observed value among all.
std::vector<double> upperShares(const std::vector<double>& series) {
    std::vector<double> sorted(series.begin() + 1, series.end());
    std::ranges::sort(sorted);
    const auto atLeast = [&](double value) -> double {
        return sorted.end() - std::ranges::lower_bound(sorted, value - kTie);
    };
    // For the series 5, 7, 3, 5 the observed 5 is reached by two of three replicates, which gives
    // (2 + 1) / 4 = 0.75. The replicates get 1/3, 1 and 2/3: each counts itself, so no share is 0
    // and its logarithm stays finite.
    std::vector<double> shares = {(atLeast(series.front()) + 1) / series.size()};
    for (auto value = series.begin() + 1; value != series.end(); ++value) {
        shares.push_back(atLeast(*value) / sorted.size());
    }
    return shares;
}

}  // namespace

void Driver::storeOriginal() {
    for (const auto& family : sample->family) {
        if (par::binary) {
            origAffected.push_back(family->child->bt.front());
        } else {
            origQT.push_back(family->child->qt.front());
        }
    }
}

void Driver::prePermute() {
    traceInReport("\nabout to pre-permute()\n");
    const std::vector<double> original = originalPhenotypes(*this);
    permPheno = replicateTable(sample->countFamily());
    for (CVector& row : permPheno) drawPermutation(original, row.data());
    traceInReport("\nfinished pre-permute()\n");
}

void Driver::prePermuteW() {
    permSign = replicateTable(sample->countFamily());
    for (CVector& row : permSign) std::ranges::generate(row, randomSign);
}

void Driver::permuteW(CMatrix& within) {
    if (CRandom::rand() < 0.5) within.negate();
}

Replicate observedData(const Driver& driver) {
    return {originalPhenotypes(driver), std::vector<char>(driver.sample->countFamily())};
}

void advance(Replicate& replicate, int number, const Driver& driver) {
    if (par::tperm && par::prepermute) {
        std::ranges::copy(driver.permPheno[number], replicate.phenotype.begin());
    } else if (par::tperm) {
        drawPermutation(originalPhenotypes(driver), replicate.phenotype.data());
    }
    if (!par::gperm) return;
    auto flipped = replicate.flipped.begin();
    // A negative sign toggles the flag and a positive one leaves it, so replicate 5 depends on
    // rows 1 to 5, and numbers must be taken in order without gaps.
    for (double sign : driver.permSign[number]) *flipped++ ^= sign < 0 ? 1 : 0;
}

double empiricalPValue(const std::vector<double>& series) {
    const double observed = series.front();
    if (observed == kNoSecondary) return 1;
    const auto reaching = std::count_if(series.begin() + 1, series.end(),
                                        [=](double value) { return value >= observed - kTie; });
    return (reaching + 1.0) / series.size();
}

double helper::combinedEmpiricalPValue(const std::vector<double>& a, const std::vector<double>& b) {
    const std::vector<double> shareA = upperShares(a);
    const std::vector<double> shareB = upperShares(b);
    std::vector<double> fisher(a.size());
    // The combined statistic is ranked against that of the replicates, not against a chi-squared
    // distribution, so the two series may be correlated. Entry i of both must therefore come from
    // the same replicate.
    for (int i = 0; i < std::ssize(a); ++i) fisher[i] = -2 * std::log(shareA[i] * shareB[i]);
    return empiricalPValue(fisher);
}
