#pragma once

#include <vector>

/// Haldane's recombination fraction, in [0, 0.5], for two markers `distanceCm` apart.
[[nodiscard]] double haldane(double distanceCm);

/// The symmetric table of recombination fractions between markers, in space linear in their number.
class RecombinationTable {
public:
    RecombinationTable() = default;
    /// The markers' positions in cM, in marker order. Markers at one position never recombine.
    explicit RecombinationTable(std::vector<double> positionsCm);

    [[nodiscard]] int size() const { return static_cast<int>(positions_.size()); }

    /// The fraction between markers `i` and `j`, both in 1..size(). Element (i, i + 1) is stored;
    /// the others cost one exponential.
    [[nodiscard]] double operator()(int i, int j) const {
        return j == i + 1 ? toNext_[i - 1] : haldane(positions_[i - 1] - positions_[j - 1]);
    }

private:
    std::vector<double> positions_;
    std::vector<double> toNext_;
};
