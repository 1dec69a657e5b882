#pragma once

class CIndividual;
struct CSLocus;

/// The probabilities that two individuals share 0, 1 and 2 alleles identical by descent at a
/// marker.
struct CIbd {
    CIbd(CSLocus* marker, CIndividual* first, CIndividual* second)
        : locus(marker), ind1(first), ind2(second) {}

    CSLocus* const locus;
    CIndividual* const ind1;
    CIndividual* const ind2;
    double p0 = 0;
    double p1 = 0;
    double p2 = 0;
};
