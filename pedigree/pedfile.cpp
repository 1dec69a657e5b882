// CSample::readPedfile: the data description becomes a list of columns, each line becomes a person,
// and parents are linked at the end, since they may come after their children.

#include <cmath>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "numeric/error.h"
#include "pedigree/csample.h"
#include "pedigree/linereader.h"
#include "pedigree/misc.h"

namespace {

using Params = std::vector<std::string>;

/// The fields that begin every line.
enum Field { kFamilyField, kIdField, kFatherField, kMotherField, kSexField, kFixedFields };

// Compared as text, so "00" would be an ordinary id.
constexpr std::string_view kNoParent = "0";
// A line that begins with this word ends the people, and nothing after it is read.
constexpr std::string_view kEndOfPeople = "-1";

/// Where a value stands on a line, and where it goes in the person's list for its kind.
struct Column {
    // The two status kinds differ in how they read digits: unaffected and affected are 0 and 1 in
    // the first, 1 and 2 in the second.
    enum Kind { kGenotype, kTrait, kCovariate, kStatusFromZero, kStatusFromOne } kind;
    int field;
    int slot;
};

// Built up one entry at a time: `fields` is where the next column starts, and in the end the exact
// number of words a line must have. A marker followed by a trait takes fields 5 and 6, then 7,
// which makes 8 in all.
struct Layout {
    std::vector<Column> columns;
    int fields = kFixedFields;

    void add(Column::Kind kind, int slot) {
        columns.push_back({kind, fields, slot});
        fields += kind == Column::kGenotype ? 2 : 1;
    }
};

/// Alleles "1", "2", ... with these frequencies; a single frequency implies a second allele.
void addAlleles(CSLocus& marker, const Params& frequencies) {
    for (const std::string& word : frequencies) {
        // The count is read before the allele is added, so names start at "1".
        marker.addAllele(int2str(marker.nAllele + 1), leadingNumber(word));
    }
    // A single frequency of 0.3 gives allele "1" 0.3 and allele "2" 0.7.
    if (frequencies.size() == 1) marker.addAllele("2", 1 - marker.alleleFreq[0]);
}

/// Names and describes the marker of an M or N entry, and returns its place in CSample::locus.
int declareMarker(CSample& sample, const CDatfile& dat, int entry, const CMap& map) {
    const auto number = map.index.find(dat.names[entry]);
    if (number == map.index.end()) error("Cannot locate marker in DAT file.");
    // The map numbers markers from 1 and the list from 0. The marker takes its place in the map,
    // whatever its place in the data description.
    CSLocus& marker = *sample.locus[number->second - 1];
    marker.name = dat.names[entry];

    const Params& params = dat.params[entry];
    if (dat.types[entry] == "M") {
        addAlleles(marker, params);
    } else if (params.empty() || params[0].size() != 3 || params[0][1] != '/') {
        error("Problem with SNP coding... must be in A/G form");
    } else if (params.size() == 2) {
        // The second parameter is the frequency of allele "1", and addAlleles supplies "2". With
        // any other number of parameters no alleles are declared here.
        addAlleles(marker, {params[1]});
    }
    return number->second - 1;
}

// Parameters go by position: mean, variance, third. Those left out keep the defaults 0, 1 and 0.
void describe(ContinuousVariable& variable, const std::string& name, const Params& params) {
    variable.name = name;
    if (!params.empty()) variable.mean = leadingNumber(params[0]);
    if (params.size() > 1) variable.var = leadingNumber(params[1]);
    if (params.size() > 2) variable.param3 = leadingNumber(params[2]);
}

// Sets the flags that protect given values from being estimated. Traits go through describe alone,
// so their flags stay false.
void describeCovariate(CCovariate& covariate, const std::string& name, const Params& params) {
    describe(covariate, name, params);
    covariate.meanGiven = !params.empty();
    covariate.varGiven = params.size() > 1;
    covariate.param3Given = params.size() > 2;
}

/// Gives `sample` the markers, traits and covariates of `dat`, and returns the layout of a line.
Layout declareColumns(CSample& sample, const CDatfile& dat, const CMap& map) {
    // All markers must exist before the first is described, since declareMarker goes by map order
    // and may need the last one first.
    for (int entry = 0; entry < dat.countEntries(); ++entry) {
        if (dat.isMarker(entry)) sample.addLocus();
    }

    Layout layout;
    for (int entry = 0; entry < dat.countEntries(); ++entry) {
        const std::string& type = dat.types[entry];
        const std::string& name = dat.names[entry];
        const Params& params = dat.params[entry];
        if (dat.isMarker(entry)) {
            layout.add(Column::kGenotype, declareMarker(sample, dat, entry, map));
        } else if (type == "T") {
            // Taken before the trait is added, the count is the index that the new trait will
            // have.
            layout.add(Column::kTrait, sample.countQTrait());
            describe(sample.addQTrait(), name, params);
        } else if (type == "C") {
            layout.add(Column::kCovariate, sample.countCovariate());
            describeCovariate(sample.addCovariate(), name, params);
        } else if (type == "A" || type == "B" || type == "D") {
            // Type A counts its digits from one, types B and D from zero.
            layout.add(type == "A" ? Column::kStatusFromOne : Column::kStatusFromZero,
                       sample.countBTrait());
            sample.addBTrait() = {name, params.empty() ? 0 : leadingNumber(params[0])};
        } else if (type == "S") {
            // Skipped fields get no column, but they count towards the width of the line: two for
            // S, one for X.
            layout.fields += 2;
        } else if (type == "X") {
            layout.fields += 1;
        }
    }
    return layout;
}

// The digits depend on the coding: "1" is affected when counting from zero, unaffected when
// counting from one. The letters mean the same in both.
short readStatus(std::string_view word, Column::Kind coding) {
    static constexpr struct {
        std::string_view word;
        short fromZero;
        short fromOne;
    } kCodes[] = {
        {"0", kUnaffected, kStatusUnknown}, {"1", kAffected, kUnaffected},
        {"2", kStatusUnknown, kAffected},   {"A", kAffected, kAffected},
        {"U", kUnaffected, kUnaffected},    {"C", kAffected, kAffected},
        {"L", kUnaffected, kUnaffected},
    };
    for (const auto& code : kCodes) {
        if (code.word != word) continue;
        return coding == Column::kStatusFromOne ? code.fromOne : code.fromZero;
    }
    // Any other word, including a lower-case letter, is unknown and not an error.
    return kStatusUnknown;
}

// Sex is read as a number, so "2" and "2.0" are the same code. A whole number that is neither of
// the two codes gives unknown sex.
int readSex(const LineReader& lines) {
    const std::string_view word = lines.words()[kSexField];
    const std::optional<double> code = parseNumber<double>(word);
    if (!code) lines.fail("sex must be a number, found " + inQuotes(word));
    if (*code != std::trunc(*code)) {
        lines.fail("sex must be a whole number, found " + inQuotes(word));
    }
    // Compared as a double, and cast only after a match, so a huge number is never converted to
    // int.
    return *code == kMale || *code == kFemale ? static_cast<int>(*code) : kSexUnknown;
}

float readValue(const LineReader& lines, int field, const char* role,
                const ContinuousVariable& variable) {
    const std::string_view word = lines.words()[field];
    const std::optional<float> value = parseNumber<float>(word);
    if (!value) {
        // A word that fits a double but not a float is out of range: "1e39" gets the message with
        // the limits, "NA" the one without.
        const char* range = parseNumber<double>(word) ? " between -3.4e38 and 3.4e38" : "";
        lines.fail(role + variable.name + " must be a number" + range + ", found " +
                   inQuotes(word));
    }
    return *value;
}

void readGenotype(std::string_view first, std::string_view second, int personNumber,
                  CLocus& genotype) {
    // True when exactly one of the two alleles is missing.
    if ((first == kMissingAllele) != (second == kMissingAllele)) {
        error("Error in individual " + int2str(personNumber) +
              ": must have both or no missing alleles in a genotype");
    }
    genotype.allele1 = first;
    genotype.allele2 = second;
}

/// Adds the person on the current line to `sample`, as yet without family or parents.
CIndividual& readPerson(CSample& sample, const LineReader& lines, const Layout& layout) {
    const auto& words = lines.words();
    // The columns below index the words without further checks, so the width must match exactly
    // first.
    if (std::ssize(words) != layout.fields) {
        lines.fail("expected " + int2str(layout.fields) + " fields, found " +
                   std::to_string(words.size()));
    }

    // The person's lists are sized here, from the counts that declareColumns has set. That is why
    // every slot of the layout fits.
    CIndividual& person = sample.addIndividual();
    person.observed = true;
    person.id = words[kIdField];
    person.sex = readSex(lines);
    for (const auto& [kind, field, slot] : layout.columns) {
        switch (kind) {
            case Column::kGenotype:
                // The count already includes this person, so the number in a message starts at 1.
                readGenotype(words[field], words[field + 1], sample.countIndividual(),
                             person.genotype[slot]);
                break;
            case Column::kTrait:
                person.qt[slot] = readValue(lines, field, "trait ", *sample.qtrait[slot]);
                break;
            case Column::kCovariate:
                person.cov[slot] = readValue(lines, field, "covariate ", *sample.covariate[slot]);
                break;
            case Column::kStatusFromZero:
            case Column::kStatusFromOne:
                person.bt[slot] = readStatus(words[field], kind);
                break;
        }
    }
    return person;
}

// Father and mother may be the same only if both are "0". Nobody may be their own parent, which
// also rules out a person called "0" with an unknown parent.
bool parentsArePossible(std::string_view id, std::string_view father, std::string_view mother) {
    return id != father && id != mother && (father != mother || father == kNoParent);
}

/// A family, and the father and mother ids on the line of each of its members.
struct FamilyLines {
    CFamily* family;
    // Runs parallel to the family's members: entry i belongs to member i, so both must grow
    // together.
    std::vector<std::pair<std::string, std::string>> parents = {};
};

/// Links each member to those of its named parents who are members too. A repeated id stands for
/// its first bearer, who takes the parents of the last.
void linkParents(const FamilyLines& lines) {
    const std::vector<CIndividual*>& members = lines.family->member;
    // A lone member has nobody to be linked to.
    if (members.size() == 1) return;

    struct Bearers {
        CIndividual* first;
        int last;
    };
    // The keys are views of the members' ids, which must not change while the map is in use.
    std::map<std::string_view, Bearers> byId;
    for (int i = 0; i < std::ssize(members); ++i) {
        // For a repeated id try_emplace returns the old entry, so `first` stays and only `last`
        // moves. With the ids 7, 8, 7, id 7 gets first = member 0 and last = 2.
        byId.try_emplace(members[i]->id, Bearers{members[i], i}).first->second.last = i;
    }

    const auto parent = [&](const std::string& id) {
        const auto found = byId.find(id);
        // "0" means no parent even if a member bears that id. A parent who has no line in this
        // family also gives null.
        return id == kNoParent || found == byId.end() ? nullptr : found->second.first;
    };
    for (CIndividual* person : members) {
        const Bearers& bearers = byId.at(person->id);
        const auto& [father, mother] = lines.parents[bearers.last];
        // In the same example member 0 gets the parents named on the line of member 2, and member
        // 2 is given none here.
        if (person == bearers.first) person->setParents(parent(father), parent(mother));
    }
}

}  // namespace

int CSample::readPedfile(const std::string& file, const CDatfile& dat, const CMap& map) {
    std::ifstream in = openInput(file);
    return readPedfile(in, file, dat, map);
}

int CSample::readPedfile(std::istream& in, const std::string& source, const CDatfile& dat,
                         const CMap& map) {
    // Must come before the first person, whose lists take their sizes from these counts.
    const Layout layout = declareColumns(*this, dat, map);

    std::vector<FamilyLines> families;
    // Holds positions, not pointers, because `families` may move its elements as it grows.
    std::unordered_map<std::string, int> familyNumber;
    const CIndividual* firstImpossible = nullptr;
    for (LineReader lines(in, source); lines.next();) {
        const auto& words = lines.words();
        if (words.empty()) continue;
        // Tested before readPerson, so the end line need not have the full number of fields.
        if (words[kFamilyField] == kEndOfPeople) break;

        CIndividual& person = readPerson(*this, lines, layout);
        // The size is the position a new family will get; for a known id it is ignored. The lines
        // of a family therefore need not stand together.
        const auto [named, isNew] =
            familyNumber.try_emplace(std::string(words[kFamilyField]), families.size());
        if (isNew) {
            families.push_back({&addFamily()});
            families.back().family->name = named->first;
        }
        // Taken only after the possible push_back, which could leave an earlier reference
        // dangling.
        FamilyLines& own = families[named->second];
        own.family->assignToFamily(&person);
        const auto& [father, mother] =
            own.parents.emplace_back(words[kFatherField], words[kMotherField]);
        // Only the first case is kept, and it is reported after the loop, so a malformed line
        // further down stops the run before it.
        if (firstImpossible == nullptr && !parentsArePossible(person.id, father, mother)) {
            firstImpossible = &person;
        }
    }

    if (firstImpossible != nullptr) {
        error("Pedigree error : family " + firstImpossible->family->name + " individual " +
              firstImpossible->id);
    }
    for (const FamilyLines& lines : families) linkParents(lines);
    return 1;
}
