#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "pedigree/csample.h"

/// A sample seen with two-allele markers only: a marker with three or more alleles becomes one
/// marker for each allele, that allele against all the others. docs/vuro.md describes the files.
class Recoding {
public:
    /// `sample` must outlive the recoding. Fatal if a marker would share its name with another
    /// entry of the new data description, since that could not be read back.
    explicit Recoding(const CSample& sample);

    void writeAll(std::ostream& out) const;
    void writeDat(std::ostream& out) const;
    /// `map` is the one that the sample was read with.
    void writeMap(std::ostream& out, const CMap& map) const;
    void writePed(std::ostream& out) const;

private:
    struct Marker {
        std::string name;
        std::vector<std::string> alleles;  ///< in order of first appearance

        [[nodiscard]] bool isSplit() const { return alleles.size() > 2; }
        /// The names of the markers that it becomes.
        [[nodiscard]] std::vector<std::string> newNames() const;
        void note(const std::string& allele);
        void appendGenotype(const CLocus& genotype, std::string& line) const;
    };

    void checkNames() const;

    const CSample& sample_;
    std::vector<Marker> markers_;
};
