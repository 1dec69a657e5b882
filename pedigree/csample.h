#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "pedigree/cdatfile.h"
#include "pedigree/cfamily.h"
#include "pedigree/cibd.h"
#include "pedigree/cindividual.h"
#include "pedigree/cmapfile.h"
#include "pedigree/cslocus.h"
#include "pedigree/ctrait.h"

/// One data set. It owns everything in its lists, and nothing there moves or goes before it does.
class CSample {
public:
    explicit CSample(std::string sampleName);
    CSample(const CSample&) = delete;
    CSample& operator=(const CSample&) = delete;

    /// Fills a new sample from a pedigree file (see docs/formats.md) and returns 1. `map` must have
    /// been read with `dat`. Bad input is fatal.
    int readPedfile(const std::string& file, const CDatfile& dat, const CMap& map);
    /// The same from a stream, which messages call `source`.
    int readPedfile(std::istream& in, const std::string& source, const CDatfile& dat,
                    const CMap& map);

    /// Adds the records of an IBD file: family, two ids, marker, and the probabilities of sharing
    /// 0, 1 and 2 alleles, separated by any white space. A pair is stored in the text order of its
    /// ids. A record that is malformed or matches nobody is fatal, and so is a file without any.
    void readIbdfile(const std::string& file);
    /// Fills a new sample from a CData table with a line for each sib pair: family number, the `nq`
    /// traits of each sib, the `nl` genotypes of each sib, and three sharing probabilities for each
    /// marker. A line becomes unobserved parents "1" and "2" and sibs "3" and "4". A table of any
    /// other width is fatal.
    void readSibpairfile(const std::string& file, int nq, int nl);

    [[nodiscard]] int countIndividual() const { return nIndividual; }
    [[nodiscard]] int countFamily() const { return nFamily; }
    [[nodiscard]] int countLocus() const { return nLocus; }
    [[nodiscard]] int countQTrait() const { return nQTrait; }
    [[nodiscard]] int countCovariate() const { return nCovariate; }
    [[nodiscard]] int countBTrait() const { return nBTrait; }

    /// Each appends one object and returns it. An individual sizes its lists when it is made, so
    /// markers, traits and covariates must come first.
    CIndividual& addIndividual();
    CFamily& addFamily();
    CSLocus& addLocus();
    CQTrait& addQTrait();
    CCovariate& addCovariate();
    CBTrait& addBTrait();
    CIbd& addIBD(CSLocus* marker, CIndividual* first, CIndividual* second, double p0, double p1,
                 double p2);

    /// Each appends `n` objects to those already there.
    void setIndividual(int n);
    void setFamily(int n);
    void setLocus(int n);
    void setQTrait(int n);
    void setCovariate(int n);
    void setBTrait(int n);

    // The look-ups give null when nothing matches. A family or marker that exists is found in
    // constant time; one that does not costs a pass over the list.

    /// The first family with this id.
    [[nodiscard]] CFamily* getFamily(const std::string& familyId) const;
    /// The first member of getFamily(familyId) with this id.
    [[nodiscard]] CIndividual* getIndividual(const std::string& familyId,
                                             const std::string& id) const;
    /// The last marker with this name.
    [[nodiscard]] CSLocus* getLocus(const std::string& markerName) const;
    /// The first record of this pair, in this order, at `marker`.
    [[nodiscard]] CIbd* getIBD(const CSLocus* marker, const CIndividual* first,
                               const CIndividual* second) const;

    static inline int missing_pheno = -9;  ///< the trait value that the analysis takes as missing
    static inline int missing_geno = 0;    ///< has no effect: see kMissingAllele

    std::string name;
    int nIndividual = 0;
    std::vector<std::unique_ptr<CIndividual>> individual;  ///< in file order
    int nFamily = 0;
    std::vector<std::unique_ptr<CFamily>> family;  ///< in order of first appearance
    int nLocus = 0;
    std::vector<std::unique_ptr<CSLocus>> locus;  ///< in map order
    int nIbd = 0;
    std::vector<std::unique_ptr<CIbd>> ibd;
    int nQTrait = 0;
    std::vector<std::unique_ptr<CQTrait>> qtrait;  ///< in the order of the data description
    int nCovariate = 0;
    std::vector<std::unique_ptr<CCovariate>> covariate;  ///< likewise
    int nBTrait = 0;
    std::vector<std::unique_ptr<CBTrait>> btrait;  ///< likewise

private:
    mutable std::unordered_map<std::string, CFamily*> familyByName_;
    mutable std::unordered_map<std::string, CSLocus*> locusByName_;
    std::map<std::tuple<const CSLocus*, const CIndividual*, const CIndividual*>, CIbd*> ibdByPair_;
};

/// Checks that `root`.dat, .map and .ped exist, then reads them into three new objects.
/// A missing file or bad input is fatal.
void readDataSet(const std::string& root, CDatfile& dat, CMap& map, CSample& sample);
