/*
 * Reads a marker map, keeping only the lines whose name the data description declares as a marker,
 * and numbers those from 1 in file order. Each kept line extends the tables by name and a list of
 * positions, from which the recombination table is built at the end. The list starts empty on each
 * read while `n` carries on, so numbers and positions agree only in a new map.
 */
#include "pedigree/cmapfile.h"

#include <cmath>
#include <unordered_map>
#include <utility>

#include "pedigree/linereader.h"

namespace {

long physicalPosition(std::string_view word, const LineReader& lines) {
    constexpr double kLimit = 1e15;  // whole numbers up to here are exact as doubles
    const double position = leadingNumber(word);
    if (std::abs(position) > kLimit) {
        lines.fail("a base-pair position must be at most 1e15, found " + inQuotes(word));
    }
    // The cast drops any fraction: 1500.7 becomes 1500.
    return static_cast<long>(position);
}

}  // namespace

void CMap::readMapfile(const std::string& file, const CDatfile& dat) {
    std::ifstream in = openInput(file);
    readMapfile(in, file, dat);
}

void CMap::readMapfile(std::istream& in, const std::string& source, const CDatfile& dat) {
    std::unordered_map<std::string_view, int> firstEntry;
    // The first entry of a name wins, so a name declared as a trait and later as a marker is
    // passed over.
    for (int i = 0; i < dat.countEntries(); ++i) firstEntry.try_emplace(dat.names[i], i);

    std::vector<double> positions;
    for (LineReader lines(in, source); lines.next();) {
        const auto& words = lines.words();
        if (words.size() < 2) continue;
        const auto entry = firstEntry.find(words[1]);
        if (entry == firstEntry.end() || !dat.isMarker(entry->second)) continue;

        const std::string marker(words[1]);
        if (words.size() < 3) {
            lines.fail("expected a position in cM after marker " + marker + ", found nothing");
        }
        if (!index.try_emplace(marker, ++n).second) {
            lines.fail("marker " + marker + " is named twice");
        }
        chromosome[marker] = words[0];
        positions.push_back(leadingNumber(words[2]));
        cm[marker] = positions.back();
        if (words.size() > 3) bp[marker] = physicalPosition(words[3], lines);
    }
    recomb = RecombinationTable(std::move(positions));
}

long CMap::basePairs(const std::string& marker) const {
    const auto found = bp.find(marker);
    // A recorded position of 0 looks the same as none.
    return found == bp.end() ? 0 : found->second;
}
