/*
 * Runs the tovan program as a user would, on small studies written for the purpose, and checks
 * what it prints, its exit status and the files it leaves. Most tests walk a table of option
 * strings with the text expected for each. A study consists of description entries, a number of
 * markers and pedigree lines, and must be written before the runs that read it.
 */
#include "tests/analysis/program.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

TEST_F(Tovan, RefusesBadOptions) {
    // Three haplotypes are what several --constrain cases depend on: 1,2,3,4 names one too many
    // and 1,2 one too few.
    writeStudy({.unrelated = 60, .haplotypes = 3});
    // The expected texts follow the program's own wording, including the spelling --constain in
    // two of them, so a change of message has to be made in both places.
    const std::pair<const char*, const char*> cases[] = {
        {"--model x --help", "Nonsensical --model for alternate"},
        {"--largest --sec", "Can only specify --sec in omnibus test mode"},
        {"--dom --rec", "Can only specify dominant or recessive models"},
        {"--hs --rec --cc-freqs", "Cannot run --cc-freqs with --dom or --rec"},
        {"--null-cov", "Covariates cannot be specified under the null"},
        {"--null-gxe0", "Moderators cannot be specified under the null"},
        {"--window --winstep 0", "--winstep must be at least 1, found \"0\""},
        {"--perm -1", "--perm must not be negative"},
        {"--wperm 99999999999", "Too many permutations"},
        {"--prev 1", "--prev must lie between 0 and 1"},
        {"--ci 95", "--ci must lie between 0 and 1"},
        {"--var 0", "--var must be above 0"},
        {"--mean nan", "--mean must be a finite number"},
        {"--mean 1e200", "The likelihood is out of range"},
        {"--iter 1", "CSimplex: Maximum Iterations exceeded."},
        {"--alt", "--alt needs a list"},
        {"--alt 1,4", "Tried to specify a nonexistent locus in --alt"},
        {"--alt 1,,2 --window", "Tried to specify a nonexistent locus in --alt"},
        {"--alt 4 --allhaps", "Tried to specify a nonexistent locus in --alt"},
        {"--alt 1,1,1,1", "--alt names more loci than the map holds"},
        {"--alt 2,3 --window", "--alt must contain 1 with --window"},
        {"--alt 1,2 --null 3", "Tried to specify invalid locus in --null"},
        {"--constrain 1,2,2/1,1,1 --null 1", "Do not specify --null and --constrain together..."},
        {"--constrain 1,1,2", "Bad --constrain list: should take form --constain 1,1,2/1,1,1 \n"},
        {"--constrain 1,1,2/1,1", "Bad --constain list: number of alt/null haps must match."},
        {"--constrain 2,1,1/1,1,1", "Bad --constrain list: 1st element must be 1"},
        {"--constrain 1,2,3,4/1,1,1,1", "Bad --constrain list: element greater than # haps."},
        {"--constrain 1,2/1,1", "Bad --constrain list: too many or too few haps."},
        {"--constrain 1,2,0/1,1,1", "Bad --constrain list: element less than 1."},
        {"--constrain 1,3,3/1,1,1", "Bad --constrain list: no haplotype in group 2."},
        {"--vuro", "Something wrong with the .all file..."},
    };
    for (const auto& [options, message] : cases) expectError(options, message);
}

TEST_F(Tovan, RefusesSamplesThatItCannotAnalyse) {
    // Pedigree columns are family, id, father, mother, sex, phenotypes and alleles. The first
    // three cases are a family of two founders, one of three founders, and one whose child names a
    // single parent. The later ones lack a trait, combine a quantitative trait with --cc-freqs,
    // have no female for --xchr, or have nobody at all.
    const struct {
        const char *entries, *ped, *options, *message;
    } cases[] = {
        {"A y\n", "f 1 0 0 1 1 A A\nf 2 0 0 2 1 A A\n", "", "Not TRIO or UNRELATED"},
        {"A y\n", "f 1 0 0 1 1 A A\nf 2 0 0 2 1 A A\nf 3 0 0 2 1 A A\n", "",
         "Problem with family structure"},
        {"A y\n", "f 1 0 0 1 1 A A\nf 2 0 0 2 1 A A\nf 3 1 0 2 1 A A\n", "",
         "Problem with family structure"},
        {"C x\n", "f 1 0 0 1 1 A A\n", "", "No phenotypes (binary or continuous) specified"},
        {"A y\nT z\n", "f 1 0 0 1 1 1 A A\n", "--cc-freqs", "Cannot run --cc-freqs with QT data"},
        {"A y\n", "f 1 0 0 1 1 A A\n", "--xchr", "No female founders to phase"},
        {"A y\n", "", "", "No founders to phase"},
    };
    for (const auto& c : cases) {
        // The 1 is the number of markers, so each person has one pair of alleles.
        writeStudy(c.entries, 1, c.ped);
        expectError(c.options, c.message);
    }
}

TEST_F(Tovan, StopsWhenFennoxFailsOrAnswersNonsense) {
    writeStudy("A y\n", 1, twoByTwo());
    for (const std::string script : {"exit 1", "printf 'a b c\\n1 2 3\\n' | tee $2 > $3"}) {
        box.write("fennox", "#!/bin/sh\n" + script);
        // Putting the current folder first in PATH makes tovan find this script before an
        // installed fennox.
        const Outcome outcome = box.run("chmod +x fennox; PATH=.:$PATH tovan --file s");
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.out, HasSubstr("FENNOX did not run properly... check your data\n"));
    }
}

TEST_F(Tovan, ExplainsItself) {
    EXPECT_EQ(box.run("tovan").out, "Error detected! : Must specify --file : use --help\n");
    // No study has been written in this test, so the default run fails on the first file it looks
    // for.
    expectError("", "No file [ s.dat ] exists.");
    EXPECT_THAT(report("-h"),
                StartsWith("tovan --file {root} [--verbose] \n                   [--dump] \n"));
    EXPECT_THAT(report("--help"), testing::EndsWith("\n        root.map is a map file\n"));
}

TEST_F(Tovan, WarnsAndGoesOn) {
    writeStudy("A y\n", 1, twoByTwo());
    const std::pair<const char*, const char*> cases[] = {
        {"--hs --dom --rec", "set both dominant and recessive models\n               changing"},
        {"--sec --allhaps", "secondary analysis only checked for when --allhaps"},
        {"--cond", "use the --wperm N option if analysing affected only TDT samples \n"},
        {"--cond --wperm 1", "should fix mean and variance"},
        {"--hs --rec", "first haplotype listed will be DOM, all others REC\n"},
        {"--prev 0.01", "--prev without --cond"},
        {"--window --no_preperm", "with --no_preperm"},
    };
    for (const auto& [options, text] : cases) {
        // StartsWith requires the warning to open the report; what follows it is left free.
        EXPECT_THAT(report(options), StartsWith(std::string("** <<Warning>> ") + text));
    }
    // This notice goes to standard error, unlike the warnings above, so the two streams are
    // examined separately. The p-value shows that the analysis was still carried out.
    const Outcome both = run("--1+ --1-");
    EXPECT_THAT(both.err, StartsWith("Using a two-sided test: you set both --1+ and --1-"));
    EXPECT_THAT(both.out, HasSubstr("\np   = 0.000181\n"));

    // Both groups have 0 0 at the second marker, which leaves m2 without genotypes. The trait is 1
    // where x is 0 and 2 where x is 1.
    writeStudy("T y\nC x\n", 2, people(5, "1 1 0 A A 0 0") + people(5, "1 2 1 A C 0 0"));
    EXPECT_THAT(report("--alt 1 --gxe --var 1"),
                testing::AllOf(HasSubstr("marker m2 has no genotypes"),
                               HasSubstr("--var can inflate the LRT")));
}

TEST_F(Tovan, WarnsOnlyWhereASexDifferenceCanPassForAssociation) {
    const struct {
        // The sex and phenotype of the one male; the text added below gives him 1 for the
        // covariate and the alleles A A.
        const char *male, *options;
        bool warns;
    } cases[] = {
        {"1 2", "--xchr", true},
        {"1 2", "--xchr --model bw", true},
        {"1 2", "", false},
        {"1 2", "--xchr --model w", false},
        {"1 2", "--xchr --cov", false},
        {"1 0", "--xchr", false},
    };
    for (const auto& [male, options, warns] : cases) {
        // The four females are split evenly, two unaffected with A C and two affected with A A. An
        // affected male therefore ties sex to the trait, while a phenotype of 0 leaves him out.
        // The covariate male is 0 for the females, so --cov can account for the difference.
        writeStudy("A y\nC male\n", 1,
                   people(2, "2 1 0 A C") + people(2, "2 2 0 A A") +
                       people(1, male + std::string(" 1 A A")));
        // Comparing with `warns` checks both directions: a missing warning fails, and so does a
        // needless one.
        EXPECT_EQ(report(options).starts_with("** <<Warning>> with --xchr"), warns) << options;
    }
}

TEST_F(Tovan, FailsWhenTheReportCannotBeWritten) {
    writeStudy("A y\n", 1, twoByTwo());
    // Writes to /dev/full fail as if the disk were full. The redirection takes standard output
    // away, so the complaint is looked for on standard error.
    for (const char* options : {"> /dev/full", "--phase > /dev/full", "--window > /dev/full"}) {
        const Outcome outcome = run(options);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.err, HasSubstr("the report could not be written"));
    }
}

TEST_F(Tovan, LeavesThePhasingFilesOnlyWhenAsked) {
    using testing::ElementsAre;
    using testing::MatchesRegex;
    writeStudy("A y\n", 1, twoByTwo());
    // Four runs share one folder at the same time. Equal results show that they do not disturb
    // each other's working files.
    const Outcome together = box.run("for i in 1 2 3 4; do tovan --file s | grep LRT & done; wait");
    EXPECT_EQ(together.out, "LRT = 14.023\nLRT = 14.023\nLRT = 14.023\nLRT = 14.023\n");
    EXPECT_THAT(box.files(), ElementsAre("fennox_warnings", "s.dat", "s.map", "s.ped"));

    report("--keep");
    // ASSERT stops the test here if the list differs, because the next check takes the file at
    // index 4.
    ASSERT_THAT(
        box.files(),
        ElementsAre("fennox_warnings", "s.dat", "s.map", "s.ped", MatchesRegex("t-inp[0-9]+"),
                    MatchesRegex("t-inp[0-9]+.o1"), MatchesRegex("t-inp[0-9]+.o2")));
    // Index 4 is the file without a suffix, which comes after the three study files and the
    // warnings.
    EXPECT_THAT(box.read(box.files()[4]), StartsWith("\t1\t1\t1\n\t2\t1\t1\n"));
}

}  // namespace
