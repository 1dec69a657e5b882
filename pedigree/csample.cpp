/*
 * Builds and searches the lists of a data set. The add functions share append, which raises a
 * list's counter with each object and returns a reference that stays good while the list grows,
 * since the list holds pointers. Families and markers are looked up through caches filled on
 * demand, while IBD records are indexed as they are added. readDataSet runs the three readers in
 * order of dependence: description, map, pedigree.
 */
#include "pedigree/csample.h"

#include <utility>

#include "pedigree/misc.h"

namespace {

template <class T, class... Arguments>
T& append(std::vector<std::unique_ptr<T>>& list, int& count, Arguments... arguments) {
    ++count;
    return *list.emplace_back(std::make_unique<T>(arguments...));
}

/// The first object called `name` in a range of owners. Objects are named after they are added, and
/// without the sample's knowledge, so `cache` is rebuilt whenever it has no true answer.
template <class T, class Iterator>
T* findByName(Iterator begin, Iterator end, std::unordered_map<std::string, T*>& cache,
              const std::string& name) {
    auto found = cache.find(name);
    // A hit counts only if the object still bears the name it was filed under. After a rename the
    // whole range is read again.
    if (found == cache.end() || found->second->name != name) {
        cache.clear();
        // try_emplace keeps the entry already there, so among equal names the first in the range
        // wins.
        for (; begin != end; ++begin) cache.try_emplace((*begin)->name, begin->get());
        found = cache.find(name);
    }
    return found == cache.end() ? nullptr : found->second;
}

}  // namespace

CSample::CSample(std::string sampleName) : name(std::move(sampleName)) {}

CIndividual& CSample::addIndividual() {
    return append(individual, nIndividual, this);
}

CFamily& CSample::addFamily() {
    return append(family, nFamily, this);
}

CSLocus& CSample::addLocus() {
    locusByName_.clear();  // the new marker may come to hide an earlier one
    return append(locus, nLocus);
}

CQTrait& CSample::addQTrait() {
    return append(qtrait, nQTrait);
}

CCovariate& CSample::addCovariate() {
    return append(covariate, nCovariate);
}

CBTrait& CSample::addBTrait() {
    return append(btrait, nBTrait);
}

CIbd& CSample::addIBD(CSLocus* marker, CIndividual* first, CIndividual* second, double p0,
                      double p1, double p2) {
    CIbd& record = append(ibd, nIbd, marker, first, second);
    record.p0 = p0;
    record.p1 = p1;
    record.p2 = p2;
    // A repeated marker and pair still joins the list, but the index keeps pointing to its first
    // record.
    ibdByPair_.try_emplace({marker, first, second}, &record);
    return record;
}

void CSample::setIndividual(int n) {
    for (int i = 0; i < n; ++i) addIndividual();
}

void CSample::setFamily(int n) {
    for (int i = 0; i < n; ++i) addFamily();
}

void CSample::setLocus(int n) {
    for (int i = 0; i < n; ++i) addLocus();
}

void CSample::setQTrait(int n) {
    for (int i = 0; i < n; ++i) addQTrait();
}

void CSample::setCovariate(int n) {
    for (int i = 0; i < n; ++i) addCovariate();
}

void CSample::setBTrait(int n) {
    for (int i = 0; i < n; ++i) addBTrait();
}

CFamily* CSample::getFamily(const std::string& familyId) const {
    return findByName(family.begin(), family.end(), familyByName_, familyId);
}

CIndividual* CSample::getIndividual(const std::string& familyId, const std::string& id) const {
    // Ids are compared within one family only, so two families may use the same id.
    const CFamily* found = getFamily(familyId);
    if (found == nullptr) return nullptr;
    for (CIndividual* person : found->member) {
        if (person->id == id) return person;
    }
    return nullptr;
}

CSLocus* CSample::getLocus(const std::string& markerName) const {
    // Reversed, the range makes the last marker of a name the first one met: of "A", "B", "A" the
    // third is found.
    return findByName(locus.rbegin(), locus.rend(), locusByName_, markerName);
}

CIbd* CSample::getIBD(const CSLocus* marker, const CIndividual* first,
                      const CIndividual* second) const {
    // The key holds addresses in a fixed order, so swapping the two people makes a different key.
    const auto found = ibdByPair_.find({marker, first, second});
    return found == ibdByPair_.end() ? nullptr : found->second;
}

void readDataSet(const std::string& root, CDatfile& dat, CMap& map, CSample& sample) {
    // Looking for all three first means that a missing .ped stops the run before any parsing.
    for (const char* extension : {".dat", ".map", ".ped"}) checkFileExists(root + extension);
    dat.readDatfile(root + ".dat");
    map.readMapfile(root + ".map", dat);
    sample.readPedfile(root + ".ped", dat, map);
}
