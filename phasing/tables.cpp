/*
 * Turns phased haplotypes into text tables on a stream. A header in the chosen form goes out
 * first; the rows are then built in a string by the append helpers and written whole. The
 * headings, the widths passed to append_fixed and the tabs from append_alleles must be changed
 * together, or the columns no longer line up. Pairs and records refer to haplotypes and subjects
 * by index into the same Phases.
 */
#include "phasing/tables.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

namespace phasing {
namespace {

/// The headings on either side of the loci.
struct Headings {
    // These view string literals, which outlive every table; a view of a temporary string would
    // dangle.
    std::string_view before, after;
};

struct Header {
    Headings plain, tabs;
};

// The tab form has no Cumulative heading because hap_write adds that column to the plain form
// alone.
constexpr Header kFrequencyHeader{{"", "\tProbability\tCumulative"}, {"", "Probability"}};
// "Subject id" and three spaces make 13 characters: an id padded to 10, then separator, chromosome
// and separator.
constexpr Header kAssignmentHeader{{"Subject id   ", "\tProbability"},
                                   {"id\tchr\t", "Probability"}};

// Text wider than `width` goes in whole and pushes the row to the right. The test also keeps the
// unsigned subtraction from wrapping round.
void append_right_aligned(std::string& row, std::string_view text, std::size_t width) {
    if (text.size() < width) row.append(width - text.size(), ' ');
    row += text;
}

/// As printf's "%*.*f", which would take most of the time of a small run.
void append_fixed(std::string& row, double value, int width, int decimals) {
    // The largest double has 309 digits before the point, so 616 characters leave ample room for a
    // sign, the point and the 6 or 7 decimals used here.
    std::array<char, 2 * std::numeric_limits<double>::max_exponent10> digits;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                    std::chars_format::fixed, decimals)
                          .ptr;
    // to_chars writes no terminating null, so `end` bounds the text. With width 11 and 6 decimals,
    // 0.25 becomes "0.250000" after three spaces.
    append_right_aligned(row, {digits.data(), end}, width);
}

/// Ends with a tab in either form.
void append_alleles(std::string& row, const Haplotype& haplotype, const Loci& loci,
                    TableForm form) {
    for (int locus = 0; locus < loci.n_loci; ++locus) {
        const char allele = haplotype.alleles[locus];
        row +=
            form.numeric ? static_cast<char>('0' + allele) : allele_code(allele, loci.codes[locus]);
        if (form.tabs) row += '\t';
    }
    if (!form.tabs) row += '\t';
}

/// One character's width for each locus: the names written downwards, or else a ruler.
std::vector<std::string> locus_heading_rows(const Loci& loci) {
    if (loci.names.empty()) {
        std::string ruler(loci.n_loci, '.');
        // Marks every tenth locus: 12 loci give ".........+..".
        for (int locus = 9; locus < loci.n_loci; locus += 10) ruler[locus] = '+';
        return {ruler};
    }
    std::vector<std::string> rows;
    for (int locus = 0; locus < loci.n_loci; ++locus) {
        const std::string& name = loci.names[locus];
        // A longer name adds rows of blanks, which also serve the shorter names before it. The
        // names "ab" and "c" give the rows "ac" and "b ".
        if (rows.size() < name.size()) rows.resize(name.size(), std::string(loci.n_loci, ' '));
        for (std::size_t row = 0; row < name.size(); ++row) rows[row][locus] = name[row];
    }
    return rows;
}

void write_plain_header(std::ostream& out, const Loci& loci, Headings headings) {
    const std::vector<std::string> rows = locus_heading_rows(loci);
    out << '\n';
    // The last row is held back because it shares its line with the headings; the rows above are
    // indented by the width of the heading before the loci.
    for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
        out << std::string(headings.before.size(), ' ') << rows[row] << '\n';
    }
    out << headings.before << rows.back() << headings.after << "\n\n";
}

void write_tab_header(std::ostream& out, const Loci& loci, Headings headings) {
    out << headings.before;
    // A tab follows each label, as it follows each allele in append_alleles, so the heading after
    // the loci needs none in front.
    for (int locus = 0; locus < loci.n_loci; ++locus) out << loci.label(locus) << '\t';
    out << headings.after << '\n';
}

void write_header(std::ostream& out, const Loci& loci, const Header& header, TableForm form) {
    if (form.tabs) {
        write_tab_header(out, loci, header.tabs);
    } else {
        write_plain_header(out, loci, header.plain);
    }
}

/// The two rows of a pair.
void append_assignment(std::string& rows, const Phases& phases, const Pair& pair, const Loci& loci,
                       TableForm form) {
    // Both rows show the posterior of the pair's first record, so it is formatted once.
    std::string posterior;
    append_fixed(posterior, pair.first.posterior, 10, 7);
    const char separator = form.tabs ? '\t' : ' ';
    char chromosome = '1';
    for (const hap_instance& record : {pair.first, pair.second}) {
        append_right_aligned(rows, phases.subjects[record.id].id, form.tabs ? 0 : 10);
        // The braces evaluate from left to right, and the increment makes the second row say '2'.
        rows += {separator, chromosome++, separator};
        append_alleles(rows, phases.haplotypes[record.hap], loci, form);
        rows += posterior;
        rows += '\n';
    }
}

double largest_posterior(std::span<const Pair> pairs) {
    double largest = 0;
    for (const Pair& pair : pairs) largest = std::max(largest, pair.first.posterior);
    return largest;
}

}  // namespace

long hap_write(std::ostream& out, const Loci& loci, const std::vector<const Haplotype*>& list,
               TableForm form) {
    write_header(out, loci, kFrequencyHeader, form);
    // The running sum follows the order of `list`, so the caller's sorting decides what it means.
    double cumulative = 0;
    std::string row;
    for (const Haplotype* haplotype : list) {
        row.clear();
        append_alleles(row, *haplotype, loci, form);
        append_fixed(row, haplotype->prior, 11, 6);
        if (!form.tabs) {
            cumulative += haplotype->prior;
            row += '\t';
            append_fixed(row, cumulative, 10, 6);
        }
        out << row << '\n';
    }
    return std::ssize(list);
}

long hap_write(std::ostream& out, const Loci& loci, const Phases& phases, double threshold,
               TableForm form) {
    write_header(out, loci, kAssignmentHeader, form);
    long written = 0;
    std::string rows;
    for_each_subject(phases.pairs, [&](std::span<const Pair> pairs) {
        // The cap at 1 keeps a subject's best pair, and its ties, whatever the threshold. With a
        // threshold of 0.5 and a largest posterior of 0.8, pairs from 0.4 upwards are written.
        const double least = std::min(threshold, 1.0) * largest_posterior(pairs);
        for (const Pair& pair : pairs) {
            const double posterior = pair.first.posterior;
            // The comparison is strict, so under a positive threshold a subject whose posteriors
            // are all 0 keeps all its pairs.
            if (threshold > 0 ? posterior < least : posterior <= 0) continue;
            rows.clear();
            append_assignment(rows, phases, pair, loci, form);
            out << rows;
            ++written;
        }
    });
    return written;
}

long hap_list(std::ostream& out, const Loci& loci, const Phases& phases) {
    for (const Pair& pair : phases.pairs) {
        for (const hap_instance& record : {pair.first, pair.second}) {
            const Haplotype& haplotype = phases.haplotypes[record.hap];
            std::string row;
            append_alleles(row, haplotype, loci, {});
            // The default form ends the alleles with one tab, which becomes the line end.
            row.back() = '\n';
            out << phases.subjects[record.id].id << '\t' << haplotype.prior << '\t'
                << record.posterior << '\t' << row;
        }
    }
    return phases.n_instances();
}

}  // namespace phasing
