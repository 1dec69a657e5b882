/*
 * Regresses squared differences between betas on how unlike the groups' names are, once for each
 * measure of dissimilarity. secondary_analysis forms the pairs, setUp turns them into a centred
 * response and centred predictors, and responseCovariance supplies the matrix whose inverse weighs
 * the regressions. Centring takes the place of an intercept, so each regression has just a slope.
 * The frequencies come from ind::hapfreq1, which must be set for each group number.
 */
#include "analysis/secondary.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <utility>

#include "analysis/haplotype.h"
#include "analysis/output.h"
#include "analysis/parameters.h"
#include "numeric/cmymath.h"

namespace {

/// Two groups, counted from 1.
using Pairs = OneBasedList<std::pair<int, int>>;

/// What is regressed on what; every vector has an element for each pair.
struct Regressions {
    // Scaled by setUp to sum to 1. It serves the centring alone; the regressions are weighted by
    // the inverse covariance matrix.
    CColVector weight;
    CColVector response;
    std::vector<CColVector> predictors;  ///< in the order of the statistics
};

/// Overall, by the longest shared stretch, and by the shared stretch around each marker.
std::vector<double> dissimilarities(const std::string& a, const std::string& b) {
    // Both names must have the same length, which may not be 0. For "1212" and "1112" the
    // stretches are 1 and 2 markers long, so the result is 0.25 overall, 0.5 for the longest, and
    // 0.75, 1, 0.5, 0.5 by marker.
    const int n = static_cast<int>(a.size());
    std::vector<double> values(2 + n, 1.0);
    int shared = 0;
    // `++end` steps over the marker that ended the stretch, which keeps its initial 1. Where two
    // such markers are adjacent, the stretch between them is empty and changes nothing.
    for (int first = 0, end = 0; first < n; first = ++end) {
        while (end < n && a[end] == b[end]) ++end;
        const double value = 1 - 1.0 * (end - first) / n;
        std::fill(values.begin() + 2 + first, values.begin() + 2 + end, value);
        values[1] = std::min(values[1], value);
        shared += end - first;
    }
    values[0] = 1 - 1.0 * shared / n;
    return values;
}

/// The predictors are centred on their weighted means, and the response on what it would be
/// expected to be if all betas were equal.
Regressions setUp(const Pairs& pairs, const std::vector<std::string>& names,
                  const std::vector<double>& betas, const CMatrix& covariance) {
    const CColVector zeros(pairs.size());
    Regressions data{zeros, zeros, std::vector(2 + names.front().size(), zeros)};
    CColVector expected = zeros;
    for (int p = 1; p <= pairs.size(); ++p) {
        const auto [i, j] = pairs[p];
        data.weight[p] = ind::hapfreq1[i] * ind::hapfreq1[j];
        data.response[p] = mymath::sqr(betas[i - 1] - betas[j - 1]);
        // With equal betas the difference has mean 0, so its expected square is its variance.
        expected[p] = second_pairs(i, j, i, j, covariance);
        auto predictor = data.predictors.begin();
        for (double value : dissimilarities(names[i - 1], names[j - 1])) (*predictor++)[p] = value;
    }
    // The weights must sum to 1 before they are used, or the products below would not be means.
    data.weight.multiply(1 / data.weight.sum());
    const CRowVector mean = data.weight.transpose();
    data.response.subtract(mean * expected);
    for (CColVector& predictor : data.predictors) predictor.subtract(mean * predictor);
    return data;
}

/// The covariance matrix of the squares of jointly normal differences.
CMatrix responseCovariance(const Pairs& pairs, const CMatrix& covariance) {
    // For normal variables with mean 0, the covariance of the squares is twice the square of their
    // covariance. A difference of variance 5 thus gets 50 on the diagonal.
    CMatrix result(pairs.size(), pairs.size());
    for (int p = 1; p <= pairs.size(); ++p) {
        for (int q = 1; q <= pairs.size(); ++q) {
            result[p][q] =
                2 * mymath::sqr(second_pairs(pairs[p].first, pairs[p].second, pairs[q].first,
                                             pairs[q].second, covariance));
        }
    }
    return result;
}

// The response and the predictors are shown as setUp leaves them, already centred.
void listPairs(const Pairs& pairs, const std::vector<std::string>& names, const Regressions& data) {
    std::cout << "\nHap. pair\tP\t(b-b)^2\tHap sim: G L1, L2, ...";
    for (int p = 1; p <= pairs.size(); ++p) {
        std::cout << '\n'
                  << names[pairs[p].first - 1] << " : " << names[pairs[p].second - 1] << '\t'
                  << data.weight[p] << "\t\t" << data.response[p];
        for (std::size_t k = 0; k < data.predictors.size(); ++k) {
            std::cout << (k < 2 ? "\t" : ", ") << data.predictors[k][p];
        }
    }
    std::cout << "\nOUT: ";
    for (double value : data.response) std::cout << '\t' << value;
}

void listCovariance(const CMatrix& covariance, const CMatrix& inverse) {
    std::cout << "\n Covariance matrix of beta pairs\n";
    covariance.display();
    std::cout << "\n Inverse Covariance matrix of beta pairs\n";
    inverse.display();
}

/// The products x'Wy, x'Wx and y'Wy, with W the inverse covariance matrix of y.
struct Regression {
    double xy, xx, yy;

    [[nodiscard]] double slope() const { return xy / xx; }
    // The variance of the slope is 1 / xx, so this equals xy / sqrt(xx). With xy = 6, xx = 4 and
    // yy = 18, the slope is 1.5, z is 3 and the explained share is 36 / 72 = 0.5.
    [[nodiscard]] double z() const { return slope() / std::sqrt(1 / xx); }
    [[nodiscard]] double explained() const { return xy * xy / (xx * yy); }
};

void print(const Regression& fit) {
    std::cout << std::setprecision(8) << "\n beta = " << fit.slope() << "\n var(beta) = ";
    CMatrix(1 / fit.xx).display();
    std::cout << "\n statistics = " << fit.z() << '\t' << fit.slope() << '\t'
              << fit.xy / (fit.xx * fit.yy) << '\t' << fit.explained() << '\n';
    // The precision set above stays with std::cout, so the report's format has to be set again.
    useReportFormat();
}

}  // namespace

// Multiplies out the two differences. For a pair with itself this is the variance of the
// difference: variances 4 and 3 with covariance 1 give 3 + 4 - 1 - 1 = 5.
double second_pairs(int i, int j, int k, int l, const CMatrix& covariance) {
    return covariance[j][l] + covariance[i][k] - covariance[i][l] - covariance[j][k];
}

std::vector<double> secondary_analysis(const std::vector<std::string>& names,
                                       const std::vector<double>& betas,
                                       const CMatrix& covariance) {
    // Each unordered pair appears once; three names give (1, 2), (1, 3) and (2, 3). At least two
    // names are needed, as the first element of each predictor is read below.
    Pairs pairs;
    for (int i = 1; i <= std::ssize(names); ++i) {
        for (int j = i + 1; j <= std::ssize(names); ++j) pairs.push_back({i, j});
    }
    const Regressions data = setUp(pairs, names, betas, covariance);
    if (par::secondary_verbose) {
        covariance.display();
        listPairs(pairs, names, data);
    }

    const CMatrix pairCovariance = responseCovariance(pairs, covariance);
    const CMatrix inverse = pairCovariance.inverse();
    // Neither this product nor yy depends on the predictor, so both are worked out once.
    const CColVector weighted = inverse * data.response;
    const double yy = data.response.transpose() * weighted;
    std::vector<double> statistics;
    for (const CColVector& x : data.predictors) {
        if (par::secondary_verbose) listCovariance(pairCovariance, inverse);
        // A predictor without variation has no slope to estimate. Its elements are compared with
        // the first and not with 0, because centring may leave a rounding error that is the same
        // in all of them.
        if (std::ranges::count(x, x[1]) == x.getCol()) {
            statistics.push_back(kNoSecondary);
            continue;
        }
        const Regression fit{x.transpose() * weighted, x.transpose() * (inverse * x), yy};
        print(fit);
        // z keeps the sign of the slope, while the explained share is the same for either sign.
        statistics.push_back(par::secondary_use_reg ? fit.z() : fit.explained());
    }
    return statistics;
}
