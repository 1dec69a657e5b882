// Writes the data sets of examples/ into the directory named on the command line.

#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/simulator.h"

namespace {

/// Reads each block of two markers as one marker of repeat lengths, with an allele for each
/// haplotype of the block.
void writeRepeats(const sim::Study& study, const std::string& root) {
    // The three files must agree on the order of markers. The .dat and .map lines come from one
    // loop over the blocks, and each .ped line follows the same order because `carried` holds one
    // entry per block.
    std::ofstream dat(root + ".dat");
    std::ofstream map(root + ".map");
    std::ofstream ped(root + ".ped");
    dat << "A disease\n";
    for (int block = 1; block <= study.design.blocks; ++block) {
        dat << "M repeat" << block << '\n';
        map << "1 repeat" << block << ' ' << 0.02 * block << ' ' << 20000 * block << '\n';
    }
    for (const sim::Person& person : study.people) {
        // Writes each person with the parents "0 0" and shifts a 0/1 trait to 1/2, so the study
        // has to be binary and without trios.
        ped << person.family << ' ' << person.id << " 0 0 " << person.sex << ' '
            << person.trait + 1;
        for (const auto& [first, second] : person.carried) {
            // Turns pool positions into lengths four apart: 0 becomes 148 and 3 becomes 160. This
            // reads `carried` and not `alleles`, so missingRate has no effect here.
            ped << ' ' << 148 + 4 * first << ' ' << 148 + 4 * second;
        }
        ped << '\n';
    }
}

void writeExamples(const std::string& folder) {
    // Fields left out keep the defaults of Design, and those named must follow its declaration
    // order. Each design has its own seed, so a change to one leaves the other data sets as they
    // are.
    const struct {
        const char* name;
        sim::Design design;
    } examples[] = {
        {"casecontrol",
         {.seed = 3, .unrelated = 800, .missingRate = 0.01, .intercept = -0.3, .effect = 0.6}},
        {"trios", {.seed = 2, .trios = 300, .missingRate = 0.01, .binary = false, .effect = 0.5}},
        {"affected",
         {.seed = 4, .trios = 250, .intercept = -5, .effect = 0.6, .affectedOnly = true}},
        {"height",
         {.seed = 5,
          .unrelated = 500,
          .missingRate = 0.01,
          .binary = false,
          .intercept = 170,
          .effect = 2.5,
          .sd = 7,
          .covariates = {{"age", 50, 12, -0.1}}}},
        {"region",
         {.seed = 6,
          .unrelated = 400,
          .blocks = 4,
          .missingRate = 0.01,
          .intercept = -0.4,
          .effect = 0.8,
          .causalBlock = 2}},
    };
    for (const auto& [name, design] : examples) {
        sim::writeDataSet(sim::simulate(design), folder + "/" + name);
    }
    // Two markers allow 2^2 = 4 haplotypes, so this takes the whole pool; asking for a fifth would
    // make simulate throw.
    writeRepeats(sim::simulate({.seed = 7,
                                .unrelated = 400,
                                .blocks = 2,
                                .markers = 2,
                                .haplotypes = 4,
                                .effect = 0.7}),
                 folder + "/repeats");
    std::ofstream(folder + "/genotypes.txt") << sim::founderGenotypes(
        sim::simulate({.seed = 8, .unrelated = 200, .markers = 4, .missingRate = 0.01}));
}

}  // namespace

int main(int argc, char** argv) try {
    writeExamples(argc > 1 ? argv[1] : ".");
} catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    return 1;
}
