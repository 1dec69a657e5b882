#pragma once

#include <string>
#include <vector>

#include "numeric/cmatrix.h"
#include "pedigree/cindividual.h"
#include "pedigree/cslocus.h"

/// The individuals who share a family id. It owns none of them.
class CFamily {
public:
    /// An empty family, named for now by the number after `sample`'s family count.
    explicit CFamily(const CSample* sample);

    /// Makes `individual` the last member.
    void assignToFamily(CIndividual* individual);
    /// The first member with a father or a mother; null if there is none.
    [[nodiscard]] CIndividual* getChildFromTrio() const;

    // The matrices below are symmetric and in member order. They cover every member if `all` is
    // set, and otherwise the observed ones.

    /// The rows and columns of `full`, a matrix over all members, that belong to observed members.
    [[nodiscard]] CMatrix observed(const CMatrix& full) const;
    /// Coefficients of relationship by way of each pair's nearest common ancestors. Longer paths
    /// and inbreeding are not counted.
    [[nodiscard]] CMatrix genrel(bool all) const;

    /// The expected share of alleles identical by descent at `marker` (pihat), and the probability
    /// of sharing 0, 1 or 2, from the sample's IBD record of the pair in either order. In all four,
    /// a pair without a record has its coefficient of relationship.
    [[nodiscard]] CMatrix pihat(const CSLocus* marker, bool all) const;
    [[nodiscard]] CMatrix p0(const CSLocus* marker, bool all) const;
    [[nodiscard]] CMatrix p1(const CSLocus* marker, bool all) const;
    [[nodiscard]] CMatrix p2(const CSLocus* marker, bool all) const;

    CIndividual* child = nullptr;  ///< the index individual, which the analysis chooses
    std::string name;
    int nMember = 0;
    std::vector<CIndividual*> member;
};
