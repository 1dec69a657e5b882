#include "analysis/runfennox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <unordered_map>

#include "analysis/output.h"
#include "analysis/parameters.h"
#include "analysis/trios.h"
#include "numeric/cdata.h"
#include "numeric/error.h"

namespace {

constexpr int kNotKept = 0;
constexpr int kFirstAssignedAllele = 3;  ///< after the subject's and the chromosome's number

/// Haplotype numbers by their alleles, a digit for each locus.
using HaplotypeNumbers = std::unordered_map<std::string, int>;

/// Two haplotypes, by number, that a person may carry.
struct Pair {
    int first;
    int second;
    double probability;
};

CData readTable(const std::string& file) {
    CData table;
    table.header = true;
    table.import(file);
    if (!par::keep_fennox_files) std::remove(file.c_str());
    return table;
}

/// The alleles in a row of either table: from column `first` to the last but one. They are "?"
/// at a locus where fennox could read none.
std::string allelesIn(const CVector& row, int first) {
    std::string alleles;
    for (int column = first; column < row.getCol(); ++column) {
        alleles += row[column] == 1 ? '1' : row[column] == 2 ? '2' : '?';
    }
    return alleles;
}

/// Whether exactly one allele is present at each of the window's split markers.
bool hasOneAllelePerMarker(const std::string& alleles, const Driver& driver) {
    auto first = alleles.begin();
    for (int marker : driver.currentWindow().phased) {
        const int size = driver.markerSize[marker - 1];
        if (size != 1 && std::count(first, first + size, '2') != 1) return false;
        first += size;
    }
    return true;
}

HaplotypeNumbers keepHaplotypes(const CData& table, const Driver& driver) {
    HaplotypeNumbers numbers;
    std::vector<CHaplotype> kept;
    CVector frequencies(0);
    for (int row = 1; row <= table.getInd(); ++row) {
        const double frequency = table[row][table.getVar()];
        const std::string alleles = allelesIn(table[row], 1);
        if (alleles.find('?') != std::string::npos) continue;
        if (!(frequency >= par::abs_threshold) || !hasOneAllelePerMarker(alleles, driver)) continue;

        CHaplotype& haplotype = kept.emplace_back(alleles.size());
        std::ranges::copy(alleles, haplotype.allele.begin());
        frequencies.setCol(kept.size());
        frequencies[kept.size()] = frequency;
        numbers.emplace(alleles, kept.size());
    }
    ind::setHaplotypes(kept, frequencies);
    trace('\n', kept.size(), " haplotypes found (of ", table.getInd(), ")\n");
    return numbers;
}

/// Lists one subject's rows and pairs, with rows and haplotypes counted from 0.
void traceSubject(int subject, int firstRow, const std::vector<int>& carried,
                  const std::vector<Pair>& pairs) {
    trace("\n processing ", subject, "\n\n row =  ", firstRow - 1, '\n');
    for (int number : carried) {
        if (number != kNotKept) trace("adding i=", number - 1, '\n');
    }
    trace("\n BEFORE : going to remove some phases\n");
    for (int i = 0; i < std::ssize(carried); ++i) {
        trace("\n i=", i, " indiv_hap[i] = ", carried[i] - 1, '\n');
    }
    for (const Pair& pair : pairs) {
        trace("\n adding indiv_hap[i], indiv_hap[i+1], indiv_prob[i] = ", pair.first - 1, "   ",
              pair.second - 1, "   ", pair.probability, '\n');
    }
    traceInReport("\n indiv_nphase = ", pairs.size(), "\n\n indiv_prob2.size() = ", pairs.size(),
                  "\n\n indiv_hap2.size() = ", 2 * pairs.size(),
                  "\n\n haplotype_list.size() = ", ind::hcode.size(), '\n');
    for (int i = 0; i < std::ssize(pairs); ++i) {
        const Pair& pair = pairs[i];
        trace("\n entering this phase ...", 2 * i, "  \n\nindiv_hap2[i]] = ", pair.first - 1,
              "\nindiv_hap2[i+1] = ", pair.second - 1, '\n',
              pair.first == pair.second ? "\n as a homo : i = " : "\n as a het : i = ", 2 * i,
              " and int(i/2)= ", i, '\n');
    }
}

/// The possible pairs of kept haplotypes in rows `first` to `last`, which are one subject's.
std::vector<Pair> keptPairs(const CData& table, int first, int last,
                            const HaplotypeNumbers& numbers) {
    std::vector<int> carried;
    for (int row = first; row <= last; ++row) {
        const auto found = numbers.find(allelesIn(table[row], kFirstAssignedAllele));
        carried.push_back(found == numbers.end() ? kNotKept : found->second);
    }
    std::vector<Pair> pairs;
    for (int i = 0; i + 1 < std::ssize(carried); i += 2) {
        const Pair pair{carried[i], carried[i + 1], table[first + i][table.getVar()]};
        if (pair.first != kNotKept && pair.second != kNotKept && pair.probability > 0) {
            pairs.push_back(pair);
        }
    }
    if (par::debug) traceSubject(table[first][1], first, carried, pairs);
    return pairs;
}

/// Adds the pairs, scaled to sum 1; one of two different haplotypes in both orders.
void addPhases(CBox& box, const std::vector<Pair>& pairs) {
    double total = 0;
    for (const Pair& pair : pairs) total += pair.probability;
    for (const auto& [first, second, probability] : pairs) {
        if (first == second) {
            box.addPhase(ind::hap[first], ind::hap[second], probability / total);
        } else {
            box.addPhase(ind::hap[first], ind::hap[second], 0.5 * probability / total);
            box.addPhase(ind::hap[second], ind::hap[first], 0.5 * probability / total);
        }
    }
}

void phaseFounders(const CData& table, const HaplotypeNumbers& numbers,
                   const OneBasedList<CBox*>& boxOfRow) {
    for (CBox* box : boxOfRow) box->clearPhase();
    for (int first = 1, last = 1; first <= table.getInd(); first = ++last) {
        const double subject = table[first][1];
        while (last < table.getInd() && table[last + 1][1] == subject) ++last;
        addPhases(*boxOfRow[subject], keptPairs(table, first, last, numbers));
    }
    trace("\nfinished reading in posterior probs\n");
}

/// A male's X chromosome needs no phasing: it is the first allele of each genotype.
void phaseMale(CIndividual& male, const std::vector<int>& loci) {
    traceInReport("nSNP = ", loci.size(), "\nwindow size = ", ind::nloci, '\n');
    CHaplotype haplotype(loci.size());
    for (int i = 0; i < haplotype.length; ++i) {
        const std::string& allele = male.genotype[loci[i] - 1].allele1;
        haplotype.allele[i] = allele;
        trace(allele, ": win[]->alt[] = ", loci[i], allele, '\n');
    }
    male.box->clearPhase();
    if (ind::numberOf(haplotype) == kNotKept) return;
    male.box->addPhase(haplotype, haplotype, 1);
    trace("\n added phase for male X chr \n");
}

void phaseMales(const CSample& sample, const std::vector<int>& loci) {
    for (const auto& family : sample.family) {
        for (CIndividual* person : family->member) {
            if (person->sex == kMale) phaseMale(*person, loci);
        }
    }
}

[[noreturn]] void phasingFailed() {
    error("FENNOX did not run properly... check your data");
}

/// Whether the console output of a failed run says that culling left nobody. The exit status does
/// not tell, and other runs may share the warnings file.
bool droppedEveryone(const std::string& file) {
    std::ifstream console(file);
    for (std::string line; std::getline(console, line);) {
        if (line == "All subjects dropped from data") return true;
    }
    return false;
}

/// Some other program of the same name could have written anything.
void checkAnswer(const CData& frequencies, const CData& assignments, int nLoci, int nFounders) {
    if (frequencies.getVar() != nLoci + 1) phasingFailed();
    if (assignments.getInd() > 0 && assignments.getVar() != nLoci + 3) phasingFailed();
    for (int row = 1; row <= assignments.getInd(); ++row) {
        if (!(assignments[row][1] >= 1 && assignments[row][1] <= nFounders)) phasingFailed();
    }
}

}  // namespace

std::string fennoxCommand(const std::string& file, double threshold) {
    const double percent = threshold > 0 ? std::trunc(100 * threshold) : 0;
    return "fennox " + file + " " + file + ".o1 " + file + ".o2 -ss -th " +
           (percent >= 100 ? "1" : withDecimals(percent / 100, 2)) + " > " + file + ".dummy";
}

int runfennox(CSample& sample, const IntArray& rows, const StringArray& families,
              const StringArray& ids, Driver& driver, const std::string& file) {
    std::cout.flush();  // so that what fennox has to say comes after what we have said
    const bool phased = std::system(fennoxCommand(file, par::threshold).c_str()) == 0;
    if (!phased && !droppedEveryone(file + ".dummy")) phasingFailed();
    std::remove((file + ".dummy").c_str());
    trace("\nfennox() finished\n");

    const CData frequencies = phased ? readTable(file + ".o1") : CData(0, 0);
    const CData assignments = phased ? readTable(file + ".o2") : CData(0, 0);
    const std::vector<int> loci = driver.windowLoci();
    if (phased) checkAnswer(frequencies, assignments, loci.size(), rows.size());
    ind::nloci = static_cast<int>(driver.currentWindow().phased.size());

    OneBasedList<CBox*> boxOfRow;
    for (int row : rows) boxOfRow.push_back(sample.getIndividual(families[row], ids[row])->box);
    const HaplotypeNumbers numbers = keepHaplotypes(frequencies, driver);
    phaseFounders(assignments, numbers, boxOfRow);
    if (par::xchr) phaseMales(sample, loci);
    phaseChildGivenParents(driver);
    trace("\nfinished phasing kids given parents \n");
    return ind::hapfreq.getCol();
}
