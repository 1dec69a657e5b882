#pragma once

#include <iosfwd>
#include <map>
#include <string>

#include "pedigree/cdatfile.h"
#include "pedigree/recombination.h"

/// A marker map (.map, see docs/formats.md). Its order is the marker order of everything else.
/// The four tables are keyed by marker name.
class CMap {
public:
    /// Fills a new map from the lines whose name `dat` first declares as a marker; other lines are
    /// passed over. An unreadable file, a marker without a position and one named twice are fatal.
    void readMapfile(const std::string& file, const CDatfile& dat);
    /// The same from a stream, which messages call `source`.
    void readMapfile(std::istream& in, const std::string& source, const CDatfile& dat);

    /// The marker's entry in `bp`, or 0 if it has none.
    [[nodiscard]] long basePairs(const std::string& marker) const;

    std::map<std::string, int> index;  ///< the marker's number, from 1
    std::map<std::string, std::string> chromosome;
    std::map<std::string, double> cm;
    std::map<std::string, long> bp;  ///< only where the file gives a physical position
    RecombinationTable recomb;       ///< by marker number, from `cm` alone
    int n = 0;                       ///< the number of markers
};
