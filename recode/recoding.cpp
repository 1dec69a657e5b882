/*
 * Rewrites a sample so that no marker has more than two alleles. The constructor collects the
 * alleles of each marker and checks the resulting names; the write methods then only read that
 * state. They all walk the markers in sample order and the alleles in order of first appearance,
 * which is what keeps the columns of the pedigree in step with the names in the other files.
 */
#include "recode/recoding.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <unordered_set>

#include "numeric/error.h"
#include "pedigree/linereader.h"

namespace {

/// Six significant digits if they read back as `value`, and otherwise the shortest text that does.
template <class Real>
std::string exactText(Real value) {
    // Passing the format on as a pack lets one lambda serve both calls: with a format and
    // precision, or with neither, which asks to_chars for the shortest exact text.
    const auto text = [value](auto... format) {
        std::string digits(32, ' ');  // no double needs more than 24
        char* begin = digits.data();
        digits.resize(std::to_chars(begin, begin + digits.size(), value, format...).ptr - begin);
        return digits;
    };
    const std::string sixDigits = text(std::chars_format::general, 6);
    // The value 0.5 stays "0.5", while 0.1234567 would come back from "0.123457" changed and so
    // gets its longer text.
    return parseNumber<Real>(sixDigits) == value ? sixDigits : text();
}

// One line of the data description: the type letter and the name.
struct Entry {
    char type;
    std::string name;
};

/// The entries that come before the markers, in the order in which writePhenotypes gives values.
std::vector<Entry> phenotypeEntries(const CSample& sample) {
    std::vector<Entry> entries;
    for (const auto& trait : sample.qtrait) entries.push_back({'T', trait->name});
    for (const auto& trait : sample.btrait) entries.push_back({'A', trait->name});
    for (const auto& covariate : sample.covariate) entries.push_back({'C', covariate->name});
    return entries;
}

void writePhenotypes(const CIndividual& person, std::ostream& out) {
    for (const float value : person.qt) out << exactText(value) << ' ';
    // Adding 1 turns the stored 0 and 1 into 1 and 2 in the file; the sum is an int, so it prints
    // as a number.
    for (const short status : person.bt) out << status + 1 << ' ';
    for (const float value : person.cov) out << exactText(value) << ' ';
}

void writeIdentity(const CIndividual& person, std::ostream& out) {
    out << person.family->name << ' ' << person.id << ' ';
    for (const CIndividual* parent : {person.pat, person.mat}) {
        out << (parent == nullptr ? "0" : parent->id) << ' ';
    }
    out << person.sex << ' ';
}

}  // namespace

std::vector<std::string> Recoding::Marker::newNames() const {
    if (!isSplit()) return {name};
    std::vector<std::string> names;
    names.reserve(alleles.size());
    // Marker m with alleles A, C and G becomes m_[A], m_[C] and m_[G].
    for (const std::string& allele : alleles) names.push_back(name + "_[" + allele + "]");
    return names;
}

// Appending keeps the order of first appearance, on which both newNames and appendGenotype rely.
void Recoding::Marker::note(const std::string& allele) {
    if (std::find(alleles.begin(), alleles.end(), allele) == alleles.end()) {
        alleles.push_back(allele);
    }
}

void Recoding::Marker::appendGenotype(const CLocus& genotype, std::string& line) const {
    if (!isSplit()) {
        line.append(genotype.allele1).append(" ").append(genotype.allele2).append(" ");
        return;
    }
    for (const std::string& allele : alleles) {
        for (const std::string* carried : {&genotype.allele1, &genotype.allele2}) {
            // Here 2 stands for the marker's own allele, 1 for any other and 0 for missing. With
            // alleles A, C and G, the genotype A C gives "2 1 1 2 1 1 ".
            line += genotype.isMissing() ? '0' : *carried == allele ? '2' : '1';
            line += ' ';
        }
    }
}

Recoding::Recoding(const CSample& sample) : sample_(sample) {
    // Markers go in at the index of their locus, since the genotypes below and in writePed are
    // looked up by that number.
    for (const auto& locus : sample.locus) markers_.push_back({locus->name, {}});
    for (const auto& family : sample.family) {
        for (const CIndividual* person : family->member) {
            for (int l = 0; l < sample.countLocus(); ++l) {
                const CLocus& genotype = person->genotype[l];
                // A missing code must not be noted, or it would count as an allele and could split
                // a marker that has only two.
                if (genotype.isMissing()) continue;
                markers_[l].note(genotype.allele1);
                markers_[l].note(genotype.allele2);
            }
        }
    }
    // This has to wait until the alleles are complete, because they decide the new names.
    checkNames();
}

void Recoding::checkNames() const {
    std::unordered_set<std::string> taken;
    for (const Entry& entry : phenotypeEntries(sample_)) taken.insert(entry.name);
    for (const Marker& marker : markers_) {
        for (const std::string& name : marker.newNames()) {
            // insert reports false for a name already present. Splitting m can clash with a marker
            // that is already called m_[A], or with a trait or covariate.
            if (taken.insert(name).second) continue;
            error("The recoded data set would use the name " + name + " twice: rename marker " +
                  marker.name);
        }
    }
}

void Recoding::writeAll(std::ostream& out) const {
    // One line per original marker: 1 if it is kept, otherwise its number of alleles.
    for (const Marker& marker : markers_) out << marker.newNames().size() << '\n';
}

void Recoding::writeDat(std::ostream& out) const {
    for (const Entry& entry : phenotypeEntries(sample_)) {
        out << entry.type << '\t' << entry.name << '\n';
    }
    for (const Marker& marker : markers_) {
        for (const std::string& name : marker.newNames()) out << "M\t" << name << '\n';
    }
}

void Recoding::writeMap(std::ostream& out, const CMap& map) const {
    for (const Marker& marker : markers_) {
        for (const std::string& name : marker.newNames()) {
            // The map knows only the original name, so the markers split from one share its
            // position.
            out << map.chromosome.at(marker.name) << '\t' << name << '\t'
                << exactText(map.cm.at(marker.name)) << '\t' << map.basePairs(marker.name) << '\n';
        }
    }
}

void Recoding::writePed(std::ostream& out) const {
    std::string genotypes;
    for (const auto& family : sample_.family) {
        for (const CIndividual* person : family->member) {
            writeIdentity(*person, out);
            writePhenotypes(*person, out);
            genotypes.clear();
            for (int l = 0; l < sample_.countLocus(); ++l) {
                // An unsplit marker adds two columns, a split one two for each allele, matching
                // the M lines of writeDat.
                markers_[l].appendGenotype(person->genotype[l], genotypes);
            }
            out << genotypes << '\n';
        }
    }
}
