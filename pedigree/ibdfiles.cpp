// The two readers of identity-by-descent data: CSample::readIbdfile and readSibpairfile.

#include <climits>
#include <cmath>
#include <utility>

#include "numeric/cdata.h"
#include "numeric/error.h"
#include "pedigree/csample.h"
#include "pedigree/linereader.h"
#include "pedigree/misc.h"

namespace {

constexpr const char* kNoMatch = "Datapoint in IBD file has no match in PED file";

// Positions of the words in a record. kIbdFields comes last and so equals their number, 7.
enum IbdField { kFamily, kFirstId, kSecondId, kMarker, kP0, kP1, kP2, kIbdFields };

void addRecord(CSample& sample, const std::vector<std::string>& fields) {
    CSLocus* marker = sample.getLocus(fields[kMarker]);
    CIndividual* first = sample.getIndividual(fields[kFamily], fields[kFirstId]);
    CIndividual* second = sample.getIndividual(fields[kFamily], fields[kSecondId]);
    // The ids are read just below, so all three look-ups must have succeeded by then.
    if (marker == nullptr || first == nullptr || second == nullptr) error(kNoMatch);
    // Ids compare as text, so "10" comes before "9". A record for 9 and 10 is stored as (10, 9),
    // and getIBD must be asked in that order.
    if (second->id < first->id) std::swap(first, second);
    sample.addIBD(marker, first, second, leadingNumber(fields[kP0]), leadingNumber(fields[kP1]),
                  leadingNumber(fields[kP2]));
}

/// A family number or an allele of the sib-pair table `file`, without its fraction.
std::string label(double value, const std::string& file) {
    // NaN fails every comparison and needs its own test. Both tests must come before the cast,
    // which is undefined for a value that int cannot hold.
    if (std::isnan(value) || std::abs(value) > INT_MAX) {
        error(file + ": a family number or an allele must be at most " + int2str(INT_MAX));
    }
    return int2str(static_cast<int>(value));
}

// The id is the family's member count after joining, so the order of the calls in addSibPair gives
// the ids "1" to "4".
CIndividual* addMember(CSample& sample, CFamily& family, int sex) {
    CIndividual& person = sample.addIndividual();
    family.assignToFamily(&person);
    person.id = int2str(family.nMember);
    person.sex = sex;
    return &person;
}

void addSibPair(CSample& sample, const CVector& line, const std::string& file) {
    int column = 0;
    // The columns count from 1, hence the increment before the read. Each call uses up one column,
    // so the order of the calls below must be that of the table.
    const auto next = [&] { return line[++column]; };

    CFamily& family = sample.addFamily();
    family.name = label(next(), file);
    CIndividual* father = addMember(sample, family, kMale);
    CIndividual* mother = addMember(sample, family, kFemale);
    CIndividual* const sibs[] = {addMember(sample, family, kSexUnknown),
                                 addMember(sample, family, kSexUnknown)};

    for (CIndividual* sib : sibs) {
        sib->observed = true;
        sib->setParents(father, mother);
        for (float& trait : sib->qt) trait = static_cast<float>(next());
    }
    // A second loop, because the traits of both sibs stand before the genotypes of either.
    for (CIndividual* sib : sibs) {
        for (CLocus& genotype : sib->genotype) {
            // Braces evaluate their items from left to right, which keeps the two alleles in
            // column order.
            genotype = {label(next(), file), label(next(), file)};
        }
    }
    for (const auto& marker : sample.locus) {
        // The array fixes the order of the three reads. As arguments of addIBD they could be
        // evaluated in any order.
        const double sharing[] = {next(), next(), next()};
        sample.addIBD(marker.get(), sibs[0], sibs[1], sharing[0], sharing[1], sharing[2]);
    }
}

}  // namespace

void CSample::readIbdfile(const std::string& file) {
    std::ifstream in(file);
    LineReader lines(in, file);
    // Compared at the end, so that records from an earlier file do not hide that this one added
    // none.
    const int known = nIbd;
    std::vector<std::string> fields;
    while (lines.next()) {
        for (const std::string_view word : lines.words()) {
            // The words collected so far tell which field comes next: with four in hand, this one
            // is the first probability.
            if (fields.size() >= kP0 && !parseNumber<double>(word)) {
                lines.fail("a probability must be a number, found " + inQuotes(word));
            }
            fields.emplace_back(word);
            // The exchange leaves the list empty for the next record. The list outlives the line,
            // so a record may span lines and a line may hold several records.
            if (fields.size() == kIbdFields) addRecord(*this, std::exchange(fields, {}));
        }
    }
    if (!fields.empty()) {
        lines.fail("expected " + int2str(kIbdFields) + " fields in the last record, found " +
                   std::to_string(fields.size()));
    }
    if (nIbd == known) error(kNoMatch);
}

void CSample::readSibpairfile(const std::string& file, int nq, int nl) {
    CData table;
    table.import(file);
    // One family number, nq traits for each of two sibs, and for each marker four alleles and
    // three probabilities. With nq = 2 and nl = 1 that is 1 + 4 + 7 = 12 columns.
    if (table.getVar() != 1 + 2L * nq + 7L * nl) {
        error("Sib Pair Data file does not match specification");
    }
    // Markers and traits come before people: the loops in addSibPair run over lists sized when
    // each person is made.
    setLocus(nl);
    setQTrait(nq);
    for (int line = 1; line <= table.getInd(); ++line) addSibPair(*this, table[line], file);
}
