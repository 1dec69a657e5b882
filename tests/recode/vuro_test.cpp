/*
 * Runs the vuro program on small data sets in a scratch directory and checks its files, messages
 * and exit status. One test compares the output byte for byte with a result worked out by hand;
 * another reads input and output back through the pedigree classes and compares them person by
 * person, with decode() undoing the recoding. The refusal tests compare the whole directory before
 * and after, so a partly written result counts as a failure.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "tests/support/dataset.h"
#include "tools/sandbox.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The test framework builds a new fixture for each test, so every test starts with its own box
// holding the input of SetUp(), which many then replace with writeInput().
class Vuro : public testing::Test {
protected:
    void SetUp() override {
        // Column note is to be skipped, marker other is in the map alone, and the father "far" of
        // g has no line of his own. The family f is split by a line of g, so the output has to
        // regroup it.
        writeInput("M snp 0.3\nC age 40 9\nB case\nX note\nM str\nT height\nA dx\nN none A/G\n",
                   "7 str 1.25 1500\n7 other 2\n7 none 12.3456789\nX snp 1234567 2500.9\n",
                   "f kid dad mum 1  A G  12      1 x  152 148  1234567   2  0 0\n"
                   "g 1   far 0   9  G G  0.1     0 x  160 160  -9        0  0 0\n"
                   "f dad 0   0   1  0 0  1000000 2 x  156 152  1.5e-7    1  0 0\n"
                   "f mum 0   0   2  A A  41.50   U x  0   0    170.12346 A  0 0\n");
    }

    void writeInput(const std::string& dat, const std::string& map, const std::string& ped) const {
        box.write("in.dat", dat);
        box.write("in.map", map);
        box.write("in.ped", ped);
    }

    [[nodiscard]] TextDataSet read(const std::string& root) const {
        return {box.read(root + ".dat"), box.read(root + ".map"), box.read(root + ".ped")};
    }

    [[nodiscard]] std::map<std::string, std::string> contents() const {
        std::map<std::string, std::string> texts;
        for (const std::string& name : box.files()) {
            // A directory has no text to read, so it is recorded by name with an empty text.
            const bool regular = std::filesystem::is_regular_file(box.path(name));
            texts[name] = regular ? box.read(name) : "";
        }
        return texts;
    }

    /// Expects `command` to fail with the message `says` and to leave the directory as it was.
    void expectRefusal(const std::string& command, const std::string& says) const {
        const auto before = contents();
        const Outcome run = box.run(command);
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_THAT(run.out, HasSubstr("Error detected! : " + says));
        EXPECT_EQ(contents(), before) << command;
    }

    Sandbox box;
};

TEST_F(Vuro, WritesTheFourFilesAsWorkedOutByHand) {
    const Outcome run = box.run("vuro --unknown --file in");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    // Three input files and four output files; a scratch file left behind would make it eight.
    EXPECT_EQ(box.files().size(), 7U);

    // One count per marker in map order: str becomes four columns, while none and snp keep one
    // each.
    EXPECT_EQ(box.read("downcode.all"), "4\n1\n1\n");
    // The columns of str follow the order in which alleles first appear once families are grouped:
    // 152 and 148 from kid, 156 from dad, then 160 from g.
    EXPECT_EQ(box.read("downcode.dat"),
              "T\theight\nA\tcase\nA\tdx\nC\tage\n"
              "M\tstr_[152]\nM\tstr_[148]\nM\tstr_[156]\nM\tstr_[160]\nM\tnone\nM\tsnp\n");
    EXPECT_EQ(box.read("downcode.map"),
              "7\tstr_[152]\t1.25\t1500\n7\tstr_[148]\t1.25\t1500\n"
              "7\tstr_[156]\t1.25\t1500\n7\tstr_[160]\t1.25\t1500\n"
              "7\tnone\t12.3456789\t0\nX\tsnp\t1234567\t2500\n");
    // In a column for one allele, 2 means carried and 1 means another allele, so 152/148 reads "2
    // 1" under str_[152] and "1 2" under str_[148]. Column case is of type B, where 0 and 1 come
    // out as 1 and 2; dx, of type A, keeps its 0.
    EXPECT_EQ(box.read("downcode.ped"),
              "f kid dad mum 1 1234567 2 2 12 2 1 1 2 1 1 1 1 0 0 A G \n"
              "f dad 0 0 1 1.5e-07 0 1 1e+06 1 2 1 1 2 1 1 1 0 0 0 0 \n"
              "f mum 0 0 2 170.12346 1 2 41.5 0 0 0 0 0 0 0 0 0 0 A A \n"
              "g 1 0 0 0 -9 1 0 0.1 1 1 1 1 1 1 2 2 0 0 G G \n");
}

/// The genotype at `marker` that a person's recoded genotypes stand for.
std::pair<std::string, std::string> decode(const TextDataSet& recoded, const CIndividual& person,
                                           const std::string& marker) {
    // An allele stays 0 if no column marks it with 2, which is how a missing genotype comes back.
    std::pair<std::string, std::string> alleles = {"0", "0"};
    for (const auto& [name, number] : recoded.map.index) {
        const CLocus& genotype = person.genotype[number - 1];
        // A marker that was not split keeps its name and its alleles, so decode() also works on
        // the original data.
        if (name == marker) return {genotype.allele1, genotype.allele2};
        if (!name.starts_with(marker + "_[")) continue;
        // Takes what stands between "_[" and "]": for x_[10] and marker x, 2 characters from
        // position 3.
        const std::string allele = name.substr(marker.size() + 2, name.size() - marker.size() - 3);
        if (genotype.allele1 == "2") alleles.first = allele;
        if (genotype.allele2 == "2") alleles.second = allele;
    }
    return alleles;
}

TEST_F(Vuro, LosesNoValueEvenWhenItOverwritesItsInput) {
    std::mt19937 random(1);
    std::ostringstream ped;
    for (int i = 0; i < 300; ++i) {
        ped << i / 3 << (i % 3 == 0 ? " c f m " : i % 3 == 1 ? " f 0 0 " : " m 0 0 ") << i % 3;
        for (int value = 0; value < 4; ++value) {
            // Up to ten digits with an exponent from -50 to 19, so a loss of precision in writing
            // would show.
            ped << ' ' << random() << 'e' << static_cast<int>(random() % 70) - 50;
        }
        ped << ' ' << random() % 3 << ' ' << random() % 2;
        // Marker y, with two alleles, is left whole, while x and z are split; about a tenth of the
        // genotypes are missing.
        for (const unsigned alleles : {3, 2, 12}) {
            const bool typed = random() % 10 != 0;
            for (int k = 0; k < 2; ++k) ped << ' ' << (typed ? 1 + random() % alleles : 0);
        }
        ped << '\n';
    }
    writeInput("C2 c\nT2 t\nA a\nB b\nM x\nM y\nM z\n", "1 z 0.1\n1 x 0.30000000000000004\n1 y 7\n",
               ped.str());

    const TextDataSet before = read("in");
    ASSERT_EQ(box.run("vuro --file in --out in").status, 0);
    const TextDataSet after = read("in");

    // The map puts z before x and y, so its twelve columns are counted first.
    EXPECT_EQ(box.read("in.all"), "12\n3\n1\n");
    // The position 0.30000000000000004 differs from 0.3 only in the last digit of a double, so it
    // survives only if written in full.
    EXPECT_EQ(after.map.cm.at("x_[1]"), before.map.cm.at("x"));
    ASSERT_EQ(after.sample.countIndividual(), 300);
    const auto values = [](const CIndividual& p) {
        // Parents are compared by id, since the pointers belong to two separate data sets.
        return std::tuple(p.family->name, p.id, p.pat ? p.pat->id : "", p.mat ? p.mat->id : "",
                          p.sex, p.qt, p.cov, p.bt);
    };
    for (int i = 0; i < 300; ++i) {
        const CIndividual& was = *before.sample.individual[i];
        const CIndividual& is = *after.sample.individual[i];
        EXPECT_EQ(values(is), values(was));
        for (const char* marker : {"x", "y", "z"}) {
            EXPECT_EQ(decode(after, is, marker), decode(before, was, marker));
        }
    }
}

TEST_F(Vuro, RefusesABadCommandLineOrDataSet) {
    expectRefusal("vuro --out x", "Must specify --file my_file [--out my_output]...\n");
    expectRefusal("vuro --file absent", "No file [ absent.dat ] exists.\n");
    expectRefusal("vuro --file in --out", "--out must be followed by a root name");

    writeInput("M m\nT t\n", "1 m 0\n", "f 1 0 0 1 A A NA\n");
    expectRefusal("vuro --file in --out in", "in.ped line 1: trait t must be a number");
    writeInput("M m\nT m\n", "1 m 0\n", "");
    expectRefusal("vuro --file in", "The recoded data set would use the name m twice");
    // Three alleles split m into columns, one of them named m_[B], which is already the name of
    // the second marker.
    writeInput("M m\nM m_[B]\n", "1 m 0\n1 m_[B] 0\n", "f 1 0 0 1 A B 1 1\nf 2 0 0 1 C C 1 1\n");
    expectRefusal("vuro --file in", "The recoded data set would use the name m_[B] twice");
}

TEST_F(Vuro, ReplacesNothingUnlessItCanWriteEverything) {
    expectRefusal("vuro --file in --out absent/x", "Cannot write file [ absent/x.all ]");

    // The directory x.ped blocks the last of the four files, and the old text of x.dat must
    // survive that.
    box.run("echo old > x.dat; mkdir x.ped");
    expectRefusal("vuro --file in --out x", "Cannot write file [ x.ped ]");

    // A limit on file size stands in for a disk that fills up during the last file.
    writeInput("M m 0.5\n", "1 m 0\n", std::string(5000, 'f') + " 1 0 0 1 A A\n");
    // Ignoring the signal makes the oversized write fail with an error instead of killing vuro.
    // The long family name puts only the ped file over the limit.
    expectRefusal("trap '' XFSZ; ulimit -f 2; vuro --file in --out in",
                  "Cannot write file [ in.ped ]");
}

TEST_F(Vuro, KeepsThePermissionsAndLinksOfTheFilesItReplaces) {
    // The link x.all must still be a link afterwards, with the new text in its target and the mode
    // of the target unchanged.
    const Outcome run = box.run(
        "echo old > kept; chmod 600 kept; ln -s kept x.all; vuro --file in --out x && "
        "test -L x.all && ls -l kept");
    EXPECT_THAT(run.out, testing::StartsWith("-rw-------"));
    EXPECT_EQ(box.read("kept"), "4\n1\n1\n");
    EXPECT_THAT(box.files(), ElementsAre("in.dat", "in.map", "in.ped", "kept", "x.all", "x.dat",
                                         "x.map", "x.ped"));
}

}  // namespace
