#include "pedigree/cfamily.h"

#include "pedigree/csample.h"
#include "pedigree/misc.h"

CFamily::CFamily(const CSample* sample) : name(int2str(sample->countFamily() + 1)) {}

void CFamily::assignToFamily(CIndividual* individual) {
    member.push_back(individual);
    ++nMember;
    individual->family = this;
}

CIndividual* CFamily::getChildFromTrio() const {
    for (CIndividual* person : member) {
        if (person->pat != nullptr || person->mat != nullptr) return person;
    }
    return nullptr;
}
