#pragma once

#include <string>
#include <vector>

#include "numeric/cmatrix.h"

/// Do similar haplotypes have similar effects? Regresses the squared difference of each pair of
/// groups' betas on their dissimilarity, by generalised least squares, and prints each regression.
///
/// `names` have a character for each marker, and `covariance` is that of the `betas`. Pairs are
/// weighted by ind::hapfreq1 at their two group numbers. The result has a statistic for the share
/// of markers that differ, for the longest shared stretch, and for the stretch around each marker:
/// the share of variation explained or, under --reg, the slope over its standard error;
/// kNoSecondary where all pairs are alike.
[[nodiscard]] std::vector<double> secondary_analysis(const std::vector<std::string>& names,
                                                     const std::vector<double>& betas,
                                                     const CMatrix& covariance);

/// The covariance of beta i - beta j with beta k - beta l, all counted from 1.
[[nodiscard]] double second_pairs(int i, int j, int k, int l, const CMatrix& covariance);
