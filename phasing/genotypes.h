#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace phasing {

// Inside the program an allele is 1, 2 or kMissing.
inline constexpr int kMissing = 0;
inline constexpr int kInvalidAllele = -1;

/// How the alleles of one locus are written in the input.
struct locus_code {
    enum class Type : char { kUndecided, kNumeric, kLetters };
    Type type = Type::kUndecided;
    char letter1 = 0;  ///< the letter of allele 1, or 0 while none has been seen
    char letter2 = 0;
    bool unreadable =
        false;  ///< before it was decided, it held a character that is no allele nor "0"
};

/// The loci, in input order.
struct Loci {
    int n_loci = 0;
    std::vector<std::string> names;  ///< empty if the input gives none
    std::vector<locus_code> codes;   ///< one for each locus that reading has reached

    /// The name of a locus (from 0), or "locus_1", "locus_2", ... where there are no names.
    [[nodiscard]] std::string label(int locus) const;
};

struct Subject {
    std::string id;
    std::vector<char> alleles;  ///< two for each locus, in input order
};

/// The number of words on the first line. The stream is left at its start.
[[nodiscard]] int field_count(std::istream& in);

/// The words of the first line, which is consumed.
[[nodiscard]] std::vector<std::string> read_name_line(std::istream& in);

/// The first word of every line that has one.
[[nodiscard]] std::vector<std::string> read_name_file(std::istream& in);

/// The allele that character `c` stands for, or kInvalidAllele. The first "1" or "2" makes a locus
/// numeric, the first A, C, G or T makes it letters, and until then everything is missing. A
/// numeric locus admits only 0, 1 and 2. At a letter locus the first two letters to be seen are
/// alleles 1 and 2, a third is invalid, and every other character is missing.
int encode(char c, locus_code& code);

/// The character of an allele: "?" where the coding or the letter is unknown, and a blank for a
/// missing letter.
[[nodiscard]] char allele_code(int allele, const locus_code& code);

enum class ReadResult { kEndOfFile, kSubject, kDataError, kFatal, kUnreadableId };

/// Reads an id and two characters for each locus, whatever white space lies between them, and
/// updates the codings. Whatever is wrong with the subject is described on `errors`.
ReadResult gt_read(std::istream& in, Loci& loci, Subject& subject, std::ostream& errors);

}  // namespace phasing
