#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/// Simulated study samples for the tests, the benchmarks and examples/. A design gives the same
/// study on every run.
namespace sim {

/// A normally distributed covariate; `beta` is its effect per unit above its mean.
struct Covariate {
    std::string name;
    double mean = 0;
    double sd = 1;
    double beta = 0;
};

struct Design {
    std::uint64_t seed = 1;
    int unrelated = 0;
    int trios = 0;

    /// The map is `blocks` independent blocks of `markers` two-allele markers. Each block has a
    /// pool of `haplotypes` distinct haplotypes (at most 2^markers), each `decay` times as
    /// frequent as the one before. Nothing recombines within a block.
    int blocks = 1;
    int markers = 3;
    int haplotypes = 5;
    double decay = 0.6;
    double missingRate = 0;  ///< share of genotypes that are missing
    bool xLinked = false;    ///< a male has only his mother's haplotype, written twice

    /// The trait's linear predictor is `intercept`, plus `effect` for each copy of the second
    /// haplotype of block `causalBlock`, plus the covariates' effects. A binary trait has these
    /// log odds; a quantitative one has this mean and standard deviation `sd`.
    bool binary = true;
    double intercept = 0;
    double effect = 0;
    int causalBlock = 0;
    double sd = 1;
    std::vector<Covariate> covariates = {};
    bool affectedOnly = false;  ///< keep only families whose index person is affected
};

struct Person {
    std::string family, id, father, mother;  ///< a founder's parents are "0"
    int sex = 1;                             ///< 1 male, 2 female
    double trait = 0;                        ///< binary: 1 affected, 0 not
    std::vector<double> covariates;
    std::vector<std::array<int, 2>> carried;  ///< per block, the two pool positions (from 0)
    std::string alleles;                      ///< two per marker: '1', '2' or '0' for missing

    [[nodiscard]] bool isFounder() const { return father == "0"; }
};

struct Study {
    Design design;
    std::vector<std::vector<std::string>> pools;  ///< per block, haplotypes such as "121"
    std::vector<double> frequencies;              ///< of the pool positions, in every block
    std::vector<Person> people;  ///< the unrelated, then each trio as father, mother, child
};

[[nodiscard]] Study simulate(const Design& design);

/// Writes `root`.dat, .map and .ped: the trait, the covariates, then markers snp1, snp2, ...
/// 5 kb apart. Throws std::runtime_error if a file cannot be written.
void writeDataSet(const Study& study, const std::string& root);

/// The founders' genotypes as fennox reads them: a line each, a row number and the alleles.
[[nodiscard]] std::string founderGenotypes(const Study& study);

}  // namespace sim
