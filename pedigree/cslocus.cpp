/*
 * Changes a marker's allele names and frequencies together and updates nAllele to match them.
 */
#include "pedigree/cslocus.h"

void CSLocus::addAllele(const std::string& allele, double frequency) {
    alleleName.push_back(allele);
    alleleFreq.push_back(frequency);
    ++nAllele;
}

void CSLocus::setAllele(int n) {
    alleleName.resize(n);
    alleleFreq.resize(n);
    nAllele = n;
}
