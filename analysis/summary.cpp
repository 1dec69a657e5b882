// The tests over all windows of a walk.

#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "analysis/driver.h"
#include "analysis/output.h"
#include "analysis/parameters.h"
#include "analysis/permutation.h"
#include "numeric/cmymath.h"

namespace {

/// A statistic's observed value, then its value in each replicate.
using Series = std::vector<double>;

/// What a maximum over no positions comes to.
constexpr double kNoMaximum = -99;

/// For each marker, the mean of a statistic over the windows that test the marker.
struct PositionScores {
    std::vector<Series> at;  ///< by marker, from 0
    double missing;          ///< the score of a marker without such a window

    // The exact comparison works because averageWindows stores the missing value itself,
    // unaveraged. Element 0, the observed data, decides for all replicates.
    [[nodiscard]] bool has(int position) const { return at[position].front() != missing; }
};

// Markers count from 1. With 2, 3 and 4 in alt and 3 in null, markers 2 and 4 are tested. The set
// also keeps a repeated marker from counting a window twice.
std::set<int> testedMarkers(const Window& window) {
    std::set<int> tested(window.alt.begin(), window.alt.end());
    for (int marker : window.null) tested.erase(marker);
    return tested;
}

/// `valueOf(results, replicate)` may be `missing`, and then adds nothing. Replicates are divided
/// by the same number of windows as the observed data.
template <class Value>
PositionScores averageWindows(const Driver& driver, double missing, Value valueOf) {
    // Element 0 is for the observed data and is followed by par::perm replicates; the sums start
    // at 0.
    PositionScores scores{std::vector(driver.nMarker, Series(par::perm + 1UL)), missing};
    std::vector<int> windows(driver.nMarker);
    for (const Window& window : driver.win) {
        for (int marker : testedMarkers(window)) {
            Series& sums = scores.at[marker - 1];
            for (std::size_t r = 0; r < sums.size(); ++r) {
                const double value = valueOf(window.results, r);
                if (value != missing) sums[r] += value;
            }
            // Suppose that three windows test a marker, with observed values 2, 4 and missing: the
            // score is 6 / 2 = 3. A replicate with 1, missing and 5 is divided by 2 as well.
            if (valueOf(window.results, 0) != missing) ++windows[marker - 1];
        }
    }
    for (int p = 0; p < driver.nMarker; ++p) {
        // A marker without a usable window becomes missing in each replicate, which also avoids a
        // division by 0.
        for (double& score : scores.at[p]) score = windows[p] == 0 ? missing : score / windows[p];
    }
    return scores;
}

PositionScores secondaryScores(const Driver& driver, int statistic) {
    // Without par::secondary there are no series at all, so callers must check that option before
    // they use has() or `at`.
    if (!par::secondary) return {{}, kNoSecondary};
    return averageWindows(driver, kNoSecondary, [=](const WindowResults& results, std::size_t r) {
        return results.secondary[r][statistic];
    });
}

// Makes a test of a signed statistic two-sided, since -3 and 3 both become 9. The missing value
// may not survive squaring, so has() must be asked of the scores before they are squared.
Series squared(Series series) {
    for (double& value : series) value = mymath::sqr(value);
    return series;
}

/// The largest and the sum of some series, replicate by replicate.
struct GlobalTests {
    // Replicates to which no series is added for the maximum stay at kNoMaximum.
    Series max = Series(par::perm + 1UL, kNoMaximum);
    Series sum = Series(par::perm + 1UL, 0);

    // Positions are combined within a replicate, so the observed maximum is later compared with
    // maxima over the same positions, which allows for the number of positions tested. A series
    // may not be longer than par::perm + 1.
    void add(const Series& series, bool toMax, bool toSum) {
        for (std::size_t r = 0; r < series.size(); ++r) {
            if (toMax) max[r] = std::max(max[r], series[r]);
            if (toSum) sum[r] += series[r];
        }
    }

    void print(const std::string& prefix) const {
        for (const auto& [name, series] : {std::pair{"_MAX = ", &max}, {"_SUM = ", &sum}}) {
            // The observed value is at the front, and the p-value is taken from the whole series,
            // replicates included.
            std::cout << prefix << name << series->front()
                      << "\t p = " << withDecimals(empiricalPValue(*series), 10) << '\n';
        }
    }
};

struct WalkScores {
    PositionScores primary;
    PositionScores secondary;  ///< global or, under --sll, large-loci
    PositionScores largeLoci;
};

// Shows the observed data only, which are at index 0 of the results.
void printWindows(const std::vector<Window>& windows) {
    std::cout << "\nBasic sliding window scores\n---------------------------\n";
    for (const Window& window : windows) {
        const auto& [stat, secondary] = window.results;
        std::cout << "\nWindow starting position " << window.start << '\t' << stat[0];
        if (par::secondary) std::cout << '\t' << secondary[0][0] << '\t' << secondary[0][1];
    }
}

void printGlobalTests(const WalkScores& scores) {
    GlobalTests primary;
    GlobalTests secondary;
    for (int p = 0; p < std::ssize(scores.primary.at); ++p) {
        // A marker without a score is kept out of the sum, which would otherwise take in its
        // missing value as if it were a statistic.
        primary.add(scores.primary.at[p], true, scores.primary.has(p));
        if (par::secondary && scores.secondary.has(p)) {
            secondary.add(squared(scores.secondary.at[p]), scores.largeLoci.has(p), true);
        }
    }
    std::cout << "\nGlobal permutation tests\n------------------------\n";
    primary.print("P");
    if (par::secondary) secondary.print("S");
}

/// Without the allele that vuro appended to the loci of a marker that it split.
std::string markerName(const Driver& driver, int marker) {
    // Cuts at the last underscore, so "M7_2" becomes "M7", and "A_B_1" keeps its first underscore.
    // A name without one stays whole, because substr then takes everything.
    const std::string name = driver.firstLocusName(marker);
    return driver.markerSize[marker - 1] > 1 ? name.substr(0, name.rfind('_')) : name;
}

// `tested` is the series that gives the p-value and may be a transformed copy of the scores; the
// value printed is the score itself. Markers are printed from 1, though p counts from 0.
void printLocalTest(const char* prefix, const PositionScores& scores, int p, const Series& tested) {
    std::cout << prefix << p + 1 << "= " << scores.at[p].front()
              << "\t p= " << (scores.has(p) ? withDecimals(empiricalPValue(tested), 10) : "nan")
              << '\t';
}

void printLocalTests(const Driver& driver, const WalkScores& scores) {
    std::cout << "\nLocal permutation tests\n-----------------------\n";
    for (int p = 0; p < driver.nMarker; ++p) {
        std::cout << ">> " << markerName(driver, p + 1) << ' '
                  << driver.map->basePairs(driver.firstLocusName(p + 1));
        printLocalTest(" P_", scores.primary, p, scores.primary.at[p]);
        if (par::secondary) {
            // The score is shown with its sign, but its p-value comes from the squares.
            printLocalTest(" S_", scores.secondary, p, squared(scores.secondary.at[p]));
        }
        std::cout << '\n';
    }
}

// Prints a line for each marker: its number, the observed score and then the replicates in order.
void printSeries(const PositionScores& scores) {
    int marker = 0;
    for (const Series& series : scores.at) {
        std::cout << '\n' << ++marker;
        for (double score : series) std::cout << '\t' << score;
    }
}

void printAllSeries(const WalkScores& scores) {
    printSeries(scores.primary);
    std::cout << "\n\n";
    if (par::secondary) {
        printSeries(scores.secondary);
        std::cout << '\n';
        printSeries(scores.largeLoci);
    }
    std::cout << '\n';
}

}  // namespace

// The averages over windows are all made first, and the tests and listings below read nothing
// else, apart from the optional list of windows and the marker names. Unless par::sec_global is
// set, the secondary and the large-loci scores are the same statistic, number 1.
void Driver::processWindow() const {
    const WalkScores scores{
        averageWindows(*this, kNotComputable,
                       [](const WindowResults& results, std::size_t r) { return results.stat[r]; }),
        secondaryScores(*this, par::sec_global ? 0 : 1), secondaryScores(*this, 1)};

    std::cout << "\nResults of sliding window analysis\n";
    if (par::win_all_results) printWindows(win);
    printGlobalTests(scores);
    printLocalTests(*this, scores);
    if (par::win_all_results) printAllSeries(scores);
}
