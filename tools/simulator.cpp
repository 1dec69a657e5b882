/*
 * Turns a Design into a Study and writes studies out as text. simulate draws a pool of haplotypes
 * for each block, then family after family; a person first gets two pool positions per block, from
 * which the alleles and the trait follow. One seeded Generator is passed through all these steps,
 * so adding, dropping or reordering a draw changes whatever is drawn after it. The writers only
 * read the finished study and draw nothing.
 */
#include "tools/simulator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <numeric>
#include <random>
#include <stdexcept>

namespace sim {
namespace {

/// The standard fixes the engine's output but not its distributions', so these are our own.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : engine_(seed) {}

    // Uses the top 53 bits, as many as a double holds. The added half keeps the result above 0, so
    // the logarithm in normal stays finite.
    double uniform() { return (static_cast<double>(engine_() >> 11) + 0.5) * 0x1p-53; }
    int coin() { return uniform() < 0.5 ? 0 : 1; }

    // The Box-Muller transform. It spends two uniform draws on one value and keeps no second value
    // for the next call.
    double normal() {
        const double radius = std::sqrt(-2 * std::log(uniform()));
        return radius * std::cos(2 * std::numbers::pi * uniform());
    }

    // Subtracts probabilities from one draw until it turns negative. With 0.5, 0.3, 0.2 and a draw
    // of 0.6, 0.1 is left and then -0.2, so the result is 1. The last position takes whatever
    // remains, so a sum rounded to just under 1 does no harm. The list must not be empty.
    int choose(const std::vector<double>& probabilities) {
        double left = uniform();
        const int last = static_cast<int>(probabilities.size()) - 1;
        for (int i = 0; i < last; ++i) {
            left -= probabilities[i];
            if (left < 0) return i;
        }
        return last;
    }

private:
    std::mt19937_64 engine_;
};

std::vector<std::string> drawPool(const Design& design, Generator& random) {
    // Without this check the loop below would never end: three markers give only 2^3 = 8 distinct
    // haplotypes, and it redraws duplicates until the pool is full.
    if (design.haplotypes > std::exp2(design.markers)) {
        throw std::invalid_argument("more haplotypes than the markers allow");
    }
    std::vector<std::string> pool;
    while (std::ssize(pool) < design.haplotypes) {
        std::string haplotype;
        for (int m = 0; m < design.markers; ++m) haplotype += "12"[random.coin()];
        if (std::count(pool.begin(), pool.end(), haplotype) == 0) pool.push_back(haplotype);
    }
    return pool;
}

std::vector<double> fallingFrequencies(const Design& design) {
    std::vector<double> frequencies(design.haplotypes);
    // With a decay of 0.6 and three haplotypes the weights 1, 0.6 and 0.36 sum to 1.96, which
    // gives about 0.51, 0.31 and 0.18.
    for (int h = 0; h < design.haplotypes; ++h) frequencies[h] = std::pow(design.decay, h);
    const double sum = std::accumulate(frequencies.begin(), frequencies.end(), 0.0);
    for (double& frequency : frequencies) frequency /= sum;
    return frequencies;
}

void drawGenotypes(Person& person, const Study& study, Generator& random) {
    for (int block = 0; block < study.design.blocks; ++block) {
        for (int m = 0; m < study.design.markers; ++m) {
            // Drawn even at a rate of 0, so designs that differ only in missingRate share their
            // haplotypes and traits.
            const bool missing = random.uniform() < study.design.missingRate;
            // The smaller allele goes first, so the order does not tell which haplotype an allele
            // came from.
            const auto [first, second] =
                std::minmax(study.pools[block][person.carried[block][0]][m],
                            study.pools[block][person.carried[block][1]][m]);
            person.alleles += missing ? '0' : first;
            person.alleles += missing ? '0' : second;
        }
    }
}

void drawPhenotypes(Person& person, const Design& design, Generator& random) {
    const auto& causal = person.carried[design.causalBlock];
    const bool hemizygous = design.xLinked && person.sex == 1;
    // Position 1 is the pool's second haplotype. A hemizygous male has the same position in both
    // slots, so only the second slot counts: {1, 1} is one copy for him and two for a woman.
    const int copies = (causal[0] == 1 && !hemizygous) + (causal[1] == 1);
    double predictor = design.intercept + design.effect * copies;
    for (const Covariate& covariate : design.covariates) {
        const double deviation = covariate.sd * random.normal();
        person.covariates.push_back(covariate.mean + deviation);
        // Adds the effect of the deviation, not of the value, so `intercept` stays the predictor
        // at the covariates' means.
        predictor += covariate.beta * deviation;
    }
    // The logistic function turns log odds into a probability, 0 into one half; the comparison
    // then becomes a trait of 1 or 0.
    person.trait = design.binary ? random.uniform() < 1 / (1 + std::exp(-predictor))
                                 : predictor + design.sd * random.normal();
}

/// One family, its index person last.
std::vector<Person> drawFamily(const Study& study, int number, bool trio, Generator& random) {
    std::vector<Person> family(trio ? 3 : 1);
    // Parents come before the child, who copies their ids and haplotypes.
    for (int i = 0; i < std::ssize(family); ++i) {
        Person& person = family[i];
        const bool child = i == 2;
        person.family = std::to_string(number);
        person.id = std::to_string(i + 1);
        person.father = child ? family[0].id : "0";
        person.mother = child ? family[1].id : "0";
        // In a trio the father, at 0, gets 1 and the mother, at 1, gets 2; a child or an unrelated
        // person gets a random sex.
        person.sex = 1 + (trio && !child ? i : random.coin());
        person.carried.resize(study.design.blocks);
        for (int block = 0; block < study.design.blocks; ++block) {
            for (int side : {0, 1}) {
                // Side 0 comes from the father and side 1 from the mother. One coin per parent and
                // block passes on a whole haplotype, so blocks are inherited independently.
                person.carried[block][side] = child ? family[side].carried[block][random.coin()]
                                                    : random.choose(study.frequencies);
            }
            // Has to follow the loop over both sides, since the mother's haplotype replaces what
            // was drawn for side 0.
            if (study.design.xLinked && person.sex == 1) {
                person.carried[block][0] = person.carried[block][1];
            }
        }
        drawGenotypes(person, study, random);
        drawPhenotypes(person, study.design, random);
    }
    return family;
}

template <class Writer>
void writeFile(const std::string& name, Writer write) {
    std::ofstream file(name);
    write(file);
    file.close();
    if (!file) throw std::runtime_error("cannot write " + name);
}

std::string alleleColumns(const Person& person) {
    std::string columns;
    for (char allele : person.alleles) columns += {' ', allele};
    return columns;
}

}  // namespace

Study simulate(const Design& design) {
    Generator random(design.seed);
    Study study{design, {}, fallingFrequencies(design), {}};
    for (int block = 0; block < design.blocks; ++block) {
        study.pools.push_back(drawPool(design, random));
    }
    // The number advances only when a family is kept, so a rejected one is redrawn under the same
    // number and the kept ones are numbered without gaps. Numbers up to `unrelated` are single
    // persons, later ones trios.
    for (int number = 1; number <= design.unrelated + design.trios;) {
        const auto family = drawFamily(study, number, number > design.unrelated, random);
        if (design.affectedOnly && family.back().trait == 0) continue;
        study.people.insert(study.people.end(), family.begin(), family.end());
        ++number;
    }
    return study;
}

void writeDataSet(const Study& study, const std::string& root) {
    const Design& design = study.design;
    const int markers = design.blocks * design.markers;
    // These lines name the .ped columns after the sex, so both files must keep the order trait,
    // covariates, markers.
    writeFile(root + ".dat", [&](std::ostream& out) {
        out << (design.binary ? "A disease\n" : "T trait\n");
        for (const Covariate& covariate : design.covariates) out << "C " << covariate.name << '\n';
        for (int m = 1; m <= markers; ++m) out << "M snp" << m << '\n';
    });
    writeFile(root + ".map", [&](std::ostream& out) {
        for (int m = 1; m <= markers; ++m) {
            out << "1 snp" << m << ' ' << 0.005 * m << ' ' << 5000 * m << '\n';
        }
    });
    writeFile(root + ".ped", [&](std::ostream& out) {
        for (const Person& person : study.people) {
            // An affection column reads 1 for unaffected and 2 for affected.
            out << person.family << ' ' << person.id << ' ' << person.father << ' ' << person.mother
                << ' ' << person.sex << ' ' << person.trait + (design.binary ? 1 : 0);
            for (double value : person.covariates) out << ' ' << value;
            out << alleleColumns(person) << '\n';
        }
    });
}

std::string founderGenotypes(const Study& study) {
    std::string text;
    int row = 0;
    for (const Person& person : study.people) {
        // The row number counts founders only, so children leave no gaps in it.
        if (person.isFounder()) text += std::to_string(++row) + alleleColumns(person) + '\n';
    }
    return text;
}

}  // namespace sim
