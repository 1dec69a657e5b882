#include "pedigree/cdatfile.h"

#include <cstdlib>
#include <unordered_set>

#include "pedigree/linereader.h"

namespace {

/// Without a limit, a few mistyped characters could ask for all the memory there is.
constexpr long kMaxCountedEntries = 1'000'000;

/// The number of entries that a type word such as "T" or "T3" declares. A count is taken out of
/// `allowance`.
long entriesDeclared(const std::string& typeWord, long& allowance, const LineReader& lines) {
    if (typeWord.size() == 1) return 1;
    const long count = std::strtol(typeWord.c_str() + 1, nullptr, 10);
    if (count > allowance) {
        lines.fail("counts may declare " + std::to_string(kMaxCountedEntries) +
                   " entries in all, found " + inQuotes(typeWord));
    }
    if (count <= 0) return 0;
    allowance -= count;
    return count;
}

}  // namespace

void CDatfile::readDatfile(const std::string& file) {
    std::ifstream in = openInput(file);
    readDatfile(in, file);
}

void CDatfile::readDatfile(std::istream& in, const std::string& source) {
    LineReader lines(in, source);
    std::unordered_set<std::string> markers;
    long allowance = kMaxCountedEntries;

    while (lines.next() && !lines.words().empty()) {
        const auto& words = lines.words();
        if (words.size() < 2) {
            lines.fail("expected a type and a name, found only " + inQuotes(words[0]));
        }
        curType = words[0];
        curName = words[1];
        for (long left = entriesDeclared(curType, allowance, lines); left > 0; --left) {
            types.push_back(curType.substr(0, 1));
            names.push_back(curName);
            params.emplace_back(words.begin() + 2, words.end());
            if (isMarker(countEntries() - 1) && !markers.insert(curName).second) {
                lines.fail("marker " + curName + " is named twice");
            }
        }
    }
}
