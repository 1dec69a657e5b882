/*
 * Builds matrices of how closely the members of a family are related, from the pedigree alone or
 * from the sample's IBD records with the pedigree as fallback. Every matrix is first worked out
 * over all members, because rows match positions in `member`, and is cut down to the observed ones
 * last. Matrix rows count from 1 and `member` from 0, hence the `i - 1` throughout.
 */
#include "pedigree/cfamily.h"

#include <climits>
#include <cmath>

#include "pedigree/csample.h"
#include "pedigree/misc.h"

namespace {

/// `lines` holds the descendants of each member of the family.
double relationship(const std::vector<CIndividual::Descendants>& lines, const CIndividual* a,
                    const CIndividual* b) {
    int shortest = INT_MAX;
    int paths = 0;
    // Whoever has both a and b among the descendants is a common ancestor. Descendants include the
    // person at 0, so a parent is the nearest common ancestor of itself and its child.
    for (const CIndividual::Descendants& below : lines) {
        if (!below.contains(a) || !below.contains(b)) continue;
        const int meioses = below.at(a) + below.at(b);
        if (meioses < shortest) {
            shortest = meioses;
            // A shorter path makes those counted so far irrelevant.
            paths = 0;
        }
        if (meioses == shortest) ++paths;
    }
    // Full siblings with both parents in the family have two paths of 2 meioses: 2 * 0.25 = 0.5.
    // Without a common ancestor `paths` is 0, and so is the result.
    return paths * std::pow(0.5, shortest);
}

/// What it counts for to share 0, 1 and 2 alleles.
struct Weights {
    double none, one, both;
};

CMatrix expectedSharing(const CFamily& family, const CSLocus* marker, Weights weights, bool all) {
    CMatrix sharing = family.genrel(true);
    // A person shares both alleles with himself. The loop below visits only pairs of different
    // members, so it leaves the diagonal alone.
    sharing.unit(weights.both);
    for (int i = 1; i <= family.nMember; ++i) {
        for (int j = i + 1; j <= family.nMember; ++j) {
            const CIndividual* a = family.member[i - 1];
            const CIndividual* b = family.member[j - 1];
            const CIbd* record = a->sample->getIBD(marker, a, b);
            if (record == nullptr) record = a->sample->getIBD(marker, b, a);
            if (record == nullptr) continue;
            // For pihat, probabilities 0.25, 0.5 and 0.25 give 0 + 0.25 + 0.25 = 0.5.
            sharing[i][j] = sharing[j][i] =
                weights.none * record->p0 + weights.one * record->p1 + weights.both * record->p2;
        }
    }
    return all ? sharing : family.observed(sharing);
}

}  // namespace

CFamily::CFamily(const CSample* sample) : name(int2str(sample->countFamily() + 1)) {}

void CFamily::assignToFamily(CIndividual* individual) {
    member.push_back(individual);
    // The loops over members run to `nMember`, so it must keep pace with the list.
    ++nMember;
    individual->family = this;
}

CIndividual* CFamily::getChildFromTrio() const {
    for (CIndividual* person : member) {
        if (person->pat != nullptr || person->mat != nullptr) return person;
    }
    return nullptr;
}

CMatrix CFamily::observed(const CMatrix& full) const {
    IntArray kept;
    for (int i = 1; i <= nMember; ++i) {
        if (member[i - 1]->observed) kept.push_back(i);
    }
    CMatrix part(kept.size(), kept.size());
    for (int i = 1; i <= kept.size(); ++i) {
        // If members 1 and 3 are observed, `kept` holds 1 and 3, and part[1][2] is full[1][3].
        for (int j = 1; j <= kept.size(); ++j) part[i][j] = full[kept[i]][kept[j]];
    }
    return part;
}

CMatrix CFamily::genrel(bool all) const {
    std::vector<CIndividual::Descendants> lines;
    lines.reserve(nMember);
    // Each descent is walked once here rather than again for every pair.
    for (const CIndividual* person : member) lines.push_back(person->descendants());

    CMatrix related(nMember, nMember);
    for (int i = 1; i <= nMember; ++i) {
        for (int j = i; j <= nMember; ++j) {
            related[i][j] = related[j][i] = relationship(lines, member[i - 1], member[j - 1]);
        }
    }
    return all ? related : observed(related);
}

CMatrix CFamily::pihat(const CSLocus* marker, bool all) const {
    return expectedSharing(*this, marker, {0, 0.5, 1}, all);
}

CMatrix CFamily::p0(const CSLocus* marker, bool all) const {
    return expectedSharing(*this, marker, {1, 0, 0}, all);
}

CMatrix CFamily::p1(const CSLocus* marker, bool all) const {
    return expectedSharing(*this, marker, {0, 1, 0}, all);
}

CMatrix CFamily::p2(const CSLocus* marker, bool all) const {
    return expectedSharing(*this, marker, {0, 0, 1}, all);
}
