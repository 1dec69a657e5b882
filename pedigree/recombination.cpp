/*
 * Computes recombination fractions between markers, and fills the stored ones for neighbours.
 */
#include "pedigree/recombination.h"

#include <cmath>
#include <utility>

double haldane(double distanceCm) {
    const double morgans = std::abs(distanceCm) * 0.01;
    // At 50 cM this is 0.5 * (1 - e^-1), about 0.316.
    return (1 - std::exp(-2 * morgans)) * 0.5;
}

RecombinationTable::RecombinationTable(std::vector<double> positionsCm)
    : positions_(std::move(positionsCm)) {
    for (int i = 1; i < size(); ++i) toNext_.push_back(haldane(positions_[i] - positions_[i - 1]));
}
