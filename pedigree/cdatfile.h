#pragma once

#include <iosfwd>
#include <string>
#include <vector>

/// A data description (.dat, see docs/formats.md): the entries that declare the columns of a
/// pedigree file. Entry i is types[i], names[i] and params[i].
class CDatfile {
public:
    /// Appends the file's entries, up to its first blank line. An unreadable file, a line without
    /// a name and a marker named twice are fatal.
    void readDatfile(const std::string& file);
    /// The same from a stream, which messages call `source`.
    void readDatfile(std::istream& in, const std::string& source);

    [[nodiscard]] int countEntries() const { return static_cast<int>(types.size()); }
    [[nodiscard]] bool isMarker(int entry) const {
        return types[entry] == "M" || types[entry] == "N";
    }

    std::string curType;             ///< the first word of the last line read
    std::string curName;             ///< its second word
    std::vector<std::string> types;  ///< one character each
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> params;
};
