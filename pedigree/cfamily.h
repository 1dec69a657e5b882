#pragma once

#include <string>
#include <vector>

#include "pedigree/cindividual.h"

/// The individuals who share a family id. It owns none of them.
class CFamily {
public:
    /// An empty family, named for now by the number after `sample`'s family count.
    explicit CFamily(const CSample* sample);

    /// Makes `individual` the last member.
    void assignToFamily(CIndividual* individual);
    /// The first member with a father or a mother; null if there is none.
    [[nodiscard]] CIndividual* getChildFromTrio() const;

    CIndividual* child = nullptr;  ///< the index individual, which the analysis chooses
    std::string name;
    int nMember = 0;
    std::vector<CIndividual*> member;
};
