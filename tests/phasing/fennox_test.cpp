/*
 * Runs the fennox program as a user would and checks its tables, messages and exit status. The
 * fixture's phase method writes the input, runs the command in a sandbox and expects success,
 * after which a test reads the output files back. Files stay in the sandbox between runs of the
 * same test, so the order of runs can matter. Expected frequencies are small enough to work out by
 * hand, and text that varies, such as times, is matched by pattern or cut off.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "tools/sandbox.h"

namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;
using testing::StartsWith;

// No phase is in doubt, so the frequencies are counts: A1 3, G1 2 and G2 1 of 6.
constexpr const char* kLetters = "ann A A 1 1\nbob A G 1 1\ncy G G 1 2\n";
// Rows run from the most to the least frequent haplotype.
constexpr const char* kLetterRows =
    "A\t1\t   0.500000\n"
    "G\t1\t   0.333333\n"
    "G\t2\t   0.166667\n";

// Drops the heading, which may contain the time of the run. Text without a newline comes back
// whole, because npos + 1 wraps to 0.
std::string after_first_line(const std::string& text) {
    return text.substr(text.find('\n') + 1);
}

class Fennox : public testing::Test {
protected:
    /// Runs the program on a file "in" that holds `input`, and expects success.
    Outcome phase(const std::string& input, const std::string& arguments) {
        box.write("in", input);
        const Outcome outcome = box.run("fennox in " + arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        return outcome;
    }

    Sandbox box;
};

TEST_F(Fennox, WritesTabDelimitedTablesInInputOrder) {
    // With -rv the loci are added in reverse, but the columns must still follow the input.
    phase(kLetters, "f a -ss -rv");
    EXPECT_EQ(box.read("f"), std::string("locus_1\tlocus_2\tProbability\n") + kLetterRows);
    EXPECT_EQ(box.read("a"),
              "id\tchr\tlocus_1\tlocus_2\tProbability\n"
              "ann\t1\tA\t1\t 1.0000000\nann\t2\tA\t1\t 1.0000000\n"
              "bob\t1\tA\t1\t 1.0000000\nbob\t2\tG\t1\t 1.0000000\n"
              "cy\t1\tG\t1\t 1.0000000\ncy\t2\tG\t2\t 1.0000000\n");
}

TEST_F(Fennox, WritesPlainTablesUnderNamesOrARuler) {
    phase("rs1 x\nann AA 11\nbob AG 11\n", "f a -nh");
    EXPECT_THAT(box.read("f"), ContainsRegex("^fennox listing: [^\n]{24}\n"));
    // Locus names are printed downwards from the top, so rs1 and x give the lines "rx", "s " and
    // "1 ".
    EXPECT_EQ(after_first_line(box.read("f")),
              "\nrx\ns \n1 \tProbability\tCumulative\n\n"
              "A1\t   0.750000\t  0.750000\n"
              "G1\t   0.250000\t  1.000000\n");
    EXPECT_THAT(box.read("a"), StartsWith("\n             rx\n"
                                          "             s \n"
                                          "Subject id   1 \tProbability\n\n"
                                          "       ann 1 A1\t 1.0000000\n"));
    // The -l flag counts alleles, two for each locus, so 22 means 11 loci. Unnamed loci get a
    // ruler with a plus sign at every tenth place.
    phase("a " + std::string(22, '2'), "f -l 22");
    EXPECT_THAT(box.read("f"), HasSubstr("\n\n.........+.\tProbability\tCumulative\n\n2222"));
}

TEST_F(Fennox, WritesOnlyTheFilesThatAreNamed) {
    // A dot in place of a name suppresses that table.
    phase(kLetters, ". a");
    EXPECT_THAT(box.files(), ElementsAre("a", "fennox_warnings", "in"));
    // Without names, the frequencies go to fennox.out and no assignments are written. The file a
    // is left over from the run before.
    phase(kLetters, "");
    EXPECT_THAT(box.files(), ElementsAre("a", "fennox.out", "fennox_warnings", "in"));
}

TEST_F(Fennox, ListsPairsRelativeToTheSubjectsBest) {
    // Allele 2 has frequency 1/4, so c's pairs have posteriors 9/16, 6/16 and 1/16.
    const std::string input = "a 1 1\nb 1 2\nc 0 0\n";
    // Subjects a and b have one pair each. Relative to the best, c's pairs stand at 1, 0.667 and
    // 0.111, so a limit of 0.6 keeps two of them and 0.11 keeps all three. The best pair stays
    // even when the limit is above 1.
    const std::pair<std::string, std::string> cases[] = {
        {"", "3"}, {"-th 7", "3"}, {"-th 0.6", "4"}, {"-th 0.11", "5"}, {"-th 0.00", "5"}};
    for (const auto& [flag, pairs] : cases) {
        EXPECT_THAT(phase(input, ". a " + flag).out,
                    HasSubstr("\n" + pairs + " possible assignments to 3 subjects"));
    }
    EXPECT_THAT(phase("a 1 2 1 2\n", ". a").out, HasSubstr("\n2 possible"));  // a tie
    // Only the missing genotype could hold allele 2, so even a limit of 0 lists just one pair for
    // b.
    EXPECT_THAT(phase("a 1 1\nb 0 0\n", ". a -th 0").out, HasSubstr("\n2 possible"));
}

TEST_F(Fennox, ReadsTheSameDataInEveryLayout) {
    const std::string word(300, 'w');
    // Only the first word of a line is a name, and blank lines and carriage returns are skipped.
    box.write("names", word + " a comment\r\n\r\ny");
    const struct {
        // In the second case records run across line ends and alleles may be joined, so -l has to
        // say how many alleles complete a subject.
        std::string input, flags, header;
    } cases[] = {
        {"ann A A 1 1 \r\nbob A G 1 1\r\ncy G G 1 2\r\n", "", "locus_1\tlocus_2"},
        {word + " AA11 bob\nA\nG 11 cy GG 12", "-l 4", "locus_1\tlocus_2"},
        {word + "\ty \r\n" + kLetters, "-nh", word + "\ty"},
        {kLetters, "-nf names", word + "\ty"},
    };
    for (const auto& c : cases) {
        phase(c.input, "f -ss " + c.flags);
        EXPECT_EQ(box.read("f"), c.header + "\tProbability\n" + kLetterRows) << c.input;
    }
    // A pipe cannot be rewound, so the input has to be read in a single pass. The file still holds
    // the last case's data.
    EXPECT_EQ(box.run("cat in | fennox /dev/stdin piped -ss").status, 0);
    EXPECT_EQ(after_first_line(box.read("piped")), kLetterRows);
}

TEST_F(Fennox, SkipsSubjectsWithBadGenotypes) {
    // The subject third brings a third allele to locus 1, half has one known and one missing
    // allele at both loci, and three has a number above 2. Lower case is accepted, and so is fine,
    // who has no data at all.
    const Outcome run = phase(
        std::string(kLetters) + "third C A 1 1\nhalf A N 0 1\nthree a g 3 3\nfine N N 0 0\n", "");
    EXPECT_EQ(run.err,
              "Data error on locus 1: C/A\nSkipping this subject(third)\n"
              "Data error on locus 1: A/N\nData error on locus 2: 0/1\n"
              "Skipping this subject(half)\n"
              "Data error on locus 2: 3/3\nSkipping this subject(three)\n");
    EXPECT_THAT(run.out, HasSubstr("Subjects read from data file    :          4\n"));
}

TEST_F(Fennox, CopesWithLociThatSayLittle) {
    const struct {
        const char *input, *flags, *rows;
    } cases[] = {
        // A leading 0 0 does not make the locus numeric.
        {"a 0 0\nb T T\nc T C\n", "", "T\t   0.750000\nC\t   0.250000\n"},
        {"a 3 3\nb 1 1\n", "", "1\t   1.000000\n2\t   0.000000\n"},
        {"a 0 0\nb 0 0\n", "", "1\t   0.500000\n2\t   0.500000\n"},
        {"a A A\nb N N\n", "", "A\t   1.000000\n?\t   0.000000\n"},
        {"a 2 2", "", "2\t   1.000000\n"},
        {"a 1 1\nb 1 2\n", "-pr 0.3", "1\t   1.000000\n2\t   0.000000\n"},
        {"a 1 2\n", "-pr 0.9", "1\t   0.000000\n2\t   0.000000\n"},
        {"a 0 0\nb I I\nc I D\n", "", "?\t   0.500000\n?\t   0.500000\n"},
    };
    // With -pr 0.3, allele 2 at frequency 1/4 is removed and allele 1 rises to 1. With -pr 0.9
    // both alleles at 1/2 are removed, and their rows remain with 0.
    for (const auto& c : cases) {
        EXPECT_EQ(phase(c.input, std::string("f a -ss ") + c.flags).err, "");
        EXPECT_EQ(after_first_line(box.read("f")), c.rows) << c.input;
    }
    EXPECT_THAT(after_first_line(box.read("fennox_warnings")), StartsWith("No allele of locus_1 "));
}

TEST_F(Fennox, ReportsItsSettingsAndResults) {
    const Outcome run = phase(kLetters, "f a -q -mb 4.9 -k 2 -rv -rs -sd 5 -mm 2 -mi 12 -nu -ss");
    const std::size_t settings = run.out.find("\nNumber of loci");
    // The version and the times vary, so they are matched by pattern, and everything after them is
    // compared exactly.
    EXPECT_THAT(run.out.substr(0, settings),
                MatchesRegex("\nFENNOX, Version [0-9.]+, ... [0-9]{4}\nRun on  .{24}\n"));
    // The limit is (4,400,000 - 2 * 7) / 44; the likelihood is 1/4 * 1/3 * 1/9.
    EXPECT_EQ(run.out.substr(settings),
              "\nNumber of loci                  :          2\n"
              "Maximum memory usage            :        4.9 Mb\n"
              "Maximum haplotype instances     :      99999\n"
              "Seed for random numbers         :          5\n"
              "Loci will be added in reverse oder\n"
              "\nEach EM iteration will be started from a random imputation\n"
              "Subjects read from data file    :          3\n"
              "\nRare haplotype assignments are culled every 2 loci\n"
              "Thresholds for trimming\n"
              "\tPrior probability       :          0\n"
              "\tPosterior probability   :      0.001\n"
              "\nEM convergence criteria\n"
              "\tMaximum iterations      :        100\n"
              "\tTolerated LLH change    :      0.001\n"
              "Repetions of final EM iteration :          2\n"
              "Multiple imputed datasets       :         12\n"
              "\tMCMC steps              :         50\n"
              "\tStarting Dirichlet df   :       0.60\n"
              "\tFinishing Dirichlet df  :       0.00\n"
              "Haplotype frequencies output to :          f(.*)\n"
              "Haplotype assignments output to :          a(.*)\n"
              "\n\nBest solution has log likelihood -4.682\n"
              "3 haplotypes written to output file f\n"
              "3 possible assignments to 3 subjects written to output file a\n"
              "\nSamples from posterior distribution of haplotype frequencies written to \n"
              "\tfiles f.001 ... f.012\n"
              "Multiply imputed datasets written to files a.001 ... a.012\n"
              "\nNumerical recoding of alleles was forced:\n"
              "locus_1: \t1=A, 2=G\n\n");
    // Recoding numbers the letters, so the rarest haplotype G 2 is written as 2 2.
    EXPECT_THAT(box.read("f"), EndsWith("\n2\t2\t   0.166667\n"));
}

TEST_F(Fennox, ShowsProgressAndRecordsWarnings) {
    // With one iteration allowed, the EM stops early at the first locus, at the second and in the
    // restart, which makes three warnings. The Dirichlet value falls evenly from 0.60 to 0.00 over
    // the three MCMC steps, so step 2 shows 0.20.
    const Outcome run = phase(kLetters, "-i 1 -mm 1 -mi 1 -mc 3 -mb 1e15");
    for (const char* text : {
             "\nDynamic memory available ",
             "\r          2\t           6\t(sorting)"
             "\r          2\t           6\tEM      1\t        -4.682\r\t\t           6"
             "\r     2/0001\t           6\tEM      1\t        -4.682\n\n3 haplotypes",
             "\r         1\t      2\t        0.20\r         1\t      3\t        0.00\n",
             "\nNote: 3 messages were written to the warnings file\n",
         }) {
        EXPECT_THAT(run.out, HasSubstr(text));
    }
    EXPECT_THAT(box.read("fennox_warnings"), StartsWith("fennox warnings: "));
    EXPECT_EQ(after_first_line(box.read("fennox_warnings")),
              "No convergence in 1 iterations\t(at 1-locus step)\n"
              "No convergence in 1 iterations\t(at 2-locus step)\n"
              "No convergence in 1 iterations\t(at 2/0001-locus step)\n");

    phase(kLetters, "-i 0");  // no limit
    // The earlier run's three warnings are gone, so each run starts the file afresh.
    EXPECT_EQ(after_first_line(box.read("fennox_warnings")), "");
}

TEST_F(Fennox, CullsOneLocusBeforeEachMultipleOfTheInterval) {
    // An interval of 5 culls at locus 4. Subject c is heterozygous at two loci there, so its two
    // phases have posterior 1/2 each, both below 0.9, and c is dropped. Subject b has only one
    // such locus and thus one certain phase.
    phase("a 11 11 11 11\nb 12 11 11 11\nc 22 22 12 12\n", ". a -l 8 -k 5 -po 0.9");
    EXPECT_EQ(after_first_line(box.read("fennox_warnings")),
              "Subject c dropped from data \t(at 4-locus step)\n");
    EXPECT_THAT(box.read("a"), AllOf(HasSubstr(" b 1 "), Not(HasSubstr(" c 1 "))));
}

TEST_F(Fennox, AnImputedSetHasOnePairForEachSubject) {
    phase(std::string(kLetters) + "di 0 0 0 0\n", "f a -mi 2 -sd 1 -th 0");
    for (const std::string suffix : {".001", ".002"}) {
        const std::string pairs = box.read("a" + suffix);
        // Three heading lines are followed by two chromosomes for each of four subjects. With -th
        // 0 the main table may list several pairs for di, but an imputed set draws just one.
        EXPECT_EQ(std::count(pairs.begin(), pairs.end(), '\n'), 3 + 2 * 4);
        // A drawn pair is written with probability 1, so no value may start with 0.
        EXPECT_THAT(pairs, Not(HasSubstr(" 0.")));
        EXPECT_THAT(box.read("f" + suffix), StartsWith("\n..\tProbability\tCumulative\n\nA1\t"));
        EXPECT_THAT(box.read("f" + suffix), EndsWith("\t  1.000000\n"));
    }
    // The two sets are separate draws, and the fixed seed keeps their difference repeatable.
    EXPECT_NE(box.read("f.001"), box.read("f.002"));
}

TEST_F(Fennox, FailsWithAMessageAndStatusOne) {
    box.write("in", kLetters);
    box.write("empty", "");
    box.write("ids", "a\nb\n");
    box.write("short", "a 1 1 1 1\nb 1 1 1\n");
    // Eight loci with nothing known fit every pair of 256 haplotypes, which is too much for 1 Mb.
    box.write("unknown", "a " + std::string(16, '0'));
    // Directories cannot be opened for writing, so they stand in the way of the output files dir
    // and f.001.
    box.run("mkdir dir f.001");
    const char* format = "Error in format of input file\n(Should be an id plus two fields";
    // Writing to /dev/full always fails for lack of space. In the last two cases the shell makes a
    // link before the program starts and puts no word in its place. Those links stay in the
    // sandbox and would break later runs, so they come last.
    const std::pair<std::string, std::string> cases[] = {
        {"", "\nUse:\n\nfennox\t[-i # "},
        {"in -k 9 -i", "every k loci (9)\n"},
        {"in f a more", "Unexpected flag or argument: more\n"},
        {"in -z", "Unexpected flag or argument: -z\n"},
        {"in -ro -rv", "-rv and -ro flags cannot both be set\n"},
        {"in -de 0", "-mc, -ds, -de parameters are only legal if -mi is set\n"},
        {"in -rp", "-rp option only relevant with -mm # option\n"},
        {"in -k 0", "-k must be at least 1\n"},
        {"in -i 0 -to-1", "-i must be at least 1 unless -to is positive\n"},
        {"in -mi 1 -mc 0", "-mc must be at least 1\n"},
        {"in -nh -nf in", "-nh and -nf cannot be used together\n"},
        {"absent", "Couldn't open input file\n"},
        {"dir", "Couldn't open input file\n"},
        {"in -nf absent", "Couldn't open locus name file\n"},
        {"in -l 3", format},
        {"in -l-2", format},
        {"ids", format},
        {"empty", format},
        {"short", "Couldn't read locus 2\nExiting on data input error\n"},
        {"in -l 2000000000 -ro", "Exiting on data input error\n"},
        {"empty -l 2000000000 -ro", "Insufficient memory\n"},
        {"in -k 1 -po 2", "No subjects left after culling\n"},
        {"in -k 3 -po 2 -mm 1 -rp -mi 1", "No subjects left after culling\n"},
        {"in -mb 0.5", "Insufficient memory\n"},
        {"unknown -l 16 -mb 1", "Insufficient memory\n"},
        {"in dir", "Error opening output file\n"},
        {"in f -mi 1", "Error opening output file\n"},
        {"in /dev/full", "Error writing output file /dev/full\n"},
        {"in . /dev/full", "Error writing output file /dev/full\n"},
        {"in > /dev/full", "Error writing standard output\n"},
        {"in $(ln -sf /dev/full fennox_warnings)", "Error writing output file fennox_warnings\n"},
        {"in $(ln -sf dir fennox_warnings)", "Couldn't open warnings file\n"},
    };
    for (const auto& [arguments, message] : cases) {
        const Outcome run = box.run("fennox " + arguments);
        EXPECT_EQ(run.status, 1) << arguments;
        EXPECT_THAT(run.err, HasSubstr(message)) << arguments;
    }
}

TEST_F(Fennox, SaysSoWhenTheSystemRefusesMemory) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer cannot start within an address-space limit";
#endif
    box.write("in", "a " + std::string(40, '0'));
    // The limit is in units of 1024 bytes, about 100 MB. Twenty unknown loci with culling put off
    // by -k 99 multiply the pairs at each locus until an allocation fails.
    const Outcome run = box.run("ulimit -v 100000; fennox in -l 40 -k 99");
    EXPECT_EQ(run.status, 1);
    // Comparing the whole text shows that the failure ends in the program's own message and not in
    // an uncaught exception.
    EXPECT_EQ(run.err, "Insufficient memory\n");
}

}  // namespace
