/*
 * Turns the text of a genotype file into allele numbers and back. gt_read takes one subject at a
 * time and passes each character through encode, which settles the coding of a locus from the
 * first usable character met there and keeps it in Loci. The codings are thus shared by all
 * subjects and depend on their order, and allele_code needs the codings that the same reading
 * built.
 */
#include "phasing/genotypes.h"

#include <iterator>
#include <sstream>
#include <string_view>

namespace phasing {
namespace {

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream words(line);
    return {std::istream_iterator<std::string>(words), {}};
}

bool is_base(char c) {
    return std::string_view("ACGT").find(c) != std::string_view::npos;
}

// Letters are numbered as they appear: G, A, G, T at a fresh locus give 1, 2, 1 and
// kInvalidAllele, since both places are taken when T comes.
int encode_letter(char c, locus_code& code) {
    if (!is_base(c)) return kMissing;
    if (code.letter1 == 0) code.letter1 = c;
    if (c == code.letter1) return 1;
    if (code.letter2 == 0) code.letter2 = c;
    return c == code.letter2 ? 2 : kInvalidAllele;
}

// Half a genotype is refused too: 0/1 fails, while 0/0 passes as missing.
bool is_genotype(int a, int b) {
    return a != kInvalidAllele && b != kInvalidAllele && (a == kMissing) == (b == kMissing);
}

}  // namespace

std::string Loci::label(int locus) const {
    return names.empty() ? "locus_" + std::to_string(locus + 1) : names[locus];
}

int field_count(std::istream& in) {
    const int count = static_cast<int>(read_name_line(in).size());
    // Reading an empty file sets failbit, and seekg does nothing while that is set.
    in.clear();
    in.seekg(0);
    return count;
}

std::vector<std::string> read_name_line(std::istream& in) {
    std::string line;
    std::getline(in, line);
    return words_of(line);
}

std::vector<std::string> read_name_file(std::istream& in) {
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> words = words_of(line);
        if (!words.empty()) names.push_back(words.front());
    }
    return names;
}

int encode(char c, locus_code& code) {
    using Type = locus_code::Type;
    if (c == '0') return kMissing;
    const bool digit = c == '1' || c == '2';
    if (code.type == Type::kUndecided) {
        // The locus stays undecided here, so a later 1 or A can still settle it.
        if (!digit && !is_base(c)) {
            code.unreadable = true;
            return kMissing;
        }
        code.type = digit ? Type::kNumeric : Type::kLetters;
    }
    if (code.type == Type::kLetters) return encode_letter(c, code);
    return digit ? c - '0' : kInvalidAllele;
}

char allele_code(int allele, const locus_code& code) {
    if (code.type == locus_code::Type::kUndecided) return '?';
    if (code.type == locus_code::Type::kNumeric) return static_cast<char>('0' + allele);
    if (allele == kMissing) return ' ';
    const char letter = allele == 1 ? code.letter1 : code.letter2;
    return letter != 0 ? letter : '?';
}

ReadResult gt_read(std::istream& in, Loci& loci, Subject& subject, std::ostream& errors) {
    if (!(in >> subject.id)) {
        // White space after the last subject also ends here, without an error.
        if (in.eof()) return ReadResult::kEndOfFile;
        errors << "Error while reading subject identifier\n";
        return ReadResult::kUnreadableId;
    }
    subject.alleles.clear();
    ReadResult result = ReadResult::kSubject;
    for (int locus = 0; locus < loci.n_loci; ++locus) {
        char first = 0;
        char second = 0;
        if (!(in >> first >> second)) {
            errors << "Couldn't read locus " << locus + 1 << '\n';
            return ReadResult::kFatal;
        }
        // Grown as the data arrive, so that an absurd -l costs no memory.
        if (locus == std::ssize(loci.codes)) loci.codes.emplace_back();
        // The first character must be encoded first, as the calls number the letters: A/G at a
        // fresh locus gives 1 and 2.
        const int a = encode(first, loci.codes[locus]);
        const int b = encode(second, loci.codes[locus]);
        // Reading goes on after a bad genotype, so the later loci are checked too and the stream
        // ends up at the next subject.
        if (!is_genotype(a, b)) {
            errors << "Data error on locus " << locus + 1 << ": " << first << '/' << second << '\n';
            result = ReadResult::kDataError;
        }
        subject.alleles.push_back(static_cast<char>(a));
        subject.alleles.push_back(static_cast<char>(b));
    }
    return result;
}

}  // namespace phasing
