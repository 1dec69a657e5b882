#include "pedigree/cindividual.h"

#include "pedigree/csample.h"

CIndividual::CIndividual(CSample* owner)
    : sample(owner),
      genotype(owner->countLocus()),
      qt(owner->countQTrait()),
      cov(owner->countCovariate()),
      bt(owner->countBTrait()) {}

void CIndividual::setParents(CIndividual* father, CIndividual* mother) {
    pat = father;
    mat = mother;
    for (CIndividual* parent : {father, mother}) {
        if (parent == nullptr) continue;
        parent->children.push_back(this);
        ++parent->nChildren;
    }
}
