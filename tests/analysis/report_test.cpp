/*
 * Runs the whole program on small data sets in a sandbox and checks the text it prints. Each test
 * writes the files of the data set "s" with writeStudy(), or through another tool, and then calls
 * report() with different options on the same files. Many expectations rest on twoByTwo(), whose
 * table has an LRT of 14.023 by hand: other tests disguise that table as haplotypes, X chromosomes
 * or split markers and expect the same number. Others compare two runs, or use permutation counts
 * that can be foretold.
 */
#include "tests/analysis/program.h"

namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

TEST_F(Tovan, ReportsATwoByTwoTableAsWorkedOutByHand) {
    // The two people of unknown status keep the allele frequencies at 2 to 1.
    writeStudy("A y\n", 1, twoByTwo() + people(2, "2 0 A A") + people(1, "2 0 C C"));
    // The 60 people of known status give the likelihoods. One rate of 25 in 60 makes -2 ln L
    // 81.503, and the separate rates 10 in 40 and 15 in 20 make it 67.480. The log odds ratio ln 9
    // = 2.197 is for two alleles, so each has 1.099. Parameter [1] is ln(10/30), the log odds of
    // A/A.
    EXPECT_THAT(
        report("--ci --cc-freqs"),
        EndsWith("\n63 individuals w/out parents. 0 individuals with parents. Binary trait: \n"
                 "\n63 of 63 individuals/trios are informative\n"
                 "\nHap     N(case) N(control)      Freq(case) Freq(control)\n"
                 "A \t20.000\t60.000\t\t0.400\t0.857\n"
                 "C \t30.000\t10.000\t\t0.600\t0.143\n"
                 "\t50.000\t70.000\n          \n"
                 "Hap    Freq    Alt(B)          Alt(W)          Null(B)         Null(W) \n"
                 "---    -----   ------          ------          -------         ------- \n"
                 "A      0.667   0.000           0.000   [1]     0.000           0.000   [1]     \n"
                 "C      0.333   1.099           1.099   [2]     0.000           0.000   [1]     \n"
                 "---    -----                   ------                          ------- \n"
                 "                               67.480                          81.503  \n"
                 "\nProportion of haplotypes covered = 1.000\n"
                 "LRT = 14.023\ndf  = 1\np   = 0.000181\n"
                 "\n[1] = -1.099\t( -1.814,\t-0.383 )"
                 "\n[2] = 1.099\t( 0.479,\t1.718 )\n"));
    // The standard error is sqrt(0.1).
    EXPECT_THAT(report("--ci 0.99"), EndsWith("\n[2] = 1.099\t( 0.284,\t1.913 )\n"));
    // Everybody is unrelated, so there is no within part and the between model finds the same
    // beta.
    EXPECT_THAT(report("--model b"), HasSubstr("0.333   1.099           0.000   [2]"));
    EXPECT_THAT(report("--model b --hs"), HasSubstr("0.333     1.099    0.000\t"));
    // The effect lies in the direction asked for, so the one-sided p-value is half of 0.000181.
    EXPECT_THAT(report("--1-"), EndsWith("\np(1) = 9.03e-05\n"));
    // Under a dominant coding two copies count once, so the beta is the whole ln 9. The first
    // haplotype is tested through the others, which turns its dominant label into a recessive one.
    EXPECT_THAT(report("--hs --dom"),
                EndsWith("\n\nN Haplotype Freq      Alt(B)   Alt(W)           Chi-sq  p-value \n"
                         "1\tA   0.667    -2.197   -2.197\t\t14.023\t0.000181\tREC\n"
                         "2\tC   0.333     2.197    2.197\t\t14.023\t0.000181\tDOM\n"));
}

TEST_F(Tovan, KeepsTheProgressCounterOffTheCountOfInformativePeople) {
    writeStudy("A y\n", 1, twoByTwo());
    // 2>&1 puts the error stream into the text, so the order of the two streams is tested as well:
    // the line about informative people has to be out before the counter starts.
    for (const std::string options : {"", "--hs", "--window"}) {
        EXPECT_THAT(
            report(options + " --perm 1 2>&1"),
            HasSubstr("\n60 of 60 individuals/trios are informative\n\r0\r1\r          \r"));
    }
}

TEST_F(Tovan, CountsDegreesOfFreedomByTheLayout) {
    writeStudy(
        {.unrelated = 50, .trios = 100, .markers = 2, .haplotypes = 4, .covariates = {{"x"}}});
    // Four haplotypes make three betas for each part of a model. So bw/b leaves 6 - 3 = 3, and bw
    // against nothing 6. Grouping by one locus leaves one beta, hence 3 - 1 = 2 for --null 1. The
    // constraint has three groups against two, 2 - 1 = 1. Under --joint the frequencies are on
    // both sides and cancel.
    const std::pair<const char*, const char*> cases[] = {
        {"--null 1", "df  = 2\n"},
        {"--model bw/b --null 1,2", "df  = 3\n"},
        {"--model bw/ --null 1,2", "df  = 6\n"},
        {"--alt-gxe --null-cov --null 1,2", "df  = 3\n"},
        {"--constrain 1,2,3,2/1,2,2,2", "df  = 1\n"},
        {"--joint --null 2", "df  = 2\n"},
        {"--null 1,2", "LRT = 0.000\ndf  = 0\np   = 1\n"},
        {"--model b/bw --null 1,2", "df  = -3\np   = nan\n"},
        {"--1", "warning:: one-sided p-value given for omnibus test\n"},
        {"--gxe", "\ncov     1                        "},
        {"--gxe", "\ngxe: cov 1 x hap 1                0.000                           0.000   \n"},
    };
    for (const auto& [options, text] : cases) {
        EXPECT_THAT(report(options), HasSubstr(text)) << options;
    }
}

TEST_F(Tovan, PrintsAnyTwoAlleleTextsAsRead) {
    // The beta of 1.099 belongs to the second text of each pair, so the first is the baseline even
    // where it would sort later, as 152 does after 148.
    for (const auto& [a, b] : {std::pair{"a", "c"}, {"152", "148"}, {"2", "1"}, {"-", "ins"}}) {
        writeStudy("A y\n", 1, twoByTwo(a, b));
        EXPECT_THAT(report(), AllOf(ContainsRegex(std::string("\n") + a + " +0.667"),
                                    ContainsRegex(std::string("\n") + b + " +0.333 +1.099"),
                                    HasSubstr("LRT = 14.023")));
    }
}

TEST_F(Tovan, NamesAMarkerWithAThirdAlleleAndKeepsTheOthersInStep) {
    // The two people with allele 150 stand before the table. If their alleles shifted the reading
    // of later columns, the table would be misread and the LRT would move; it also shows that
    // neither of them adds to it.
    writeStudy("A y\n", 1,
               people(1, "2 0 150 150") + people(1, "2 2 148 150") + twoByTwo("148", "152"));
    EXPECT_THAT(report(), AllOf(HasSubstr("** <<Warning>> marker m1 has more than two alleles"),
                                HasSubstr("61 of 62"), HasSubstr("LRT = 14.023")));
}

TEST_F(Tovan, TestsTheFirstHaplotypeAgainstAllOthersAsOne) {
    // A dominant effect of AC, and so a recessive one of the rest: the table of twoByTwo().
    writeStudy("A y\n", 2,
               people(10, "2 2 A A C C") + people(20, "2 1 A A C C") + people(10, "2 1 A A C T") +
                   people(15, "2 2 A G T T") + people(5, "2 1 A A T T"));
    EXPECT_THAT(report("--hs --rec"),
                ContainsRegex("\n1\tAC [^\n]*-2.197\t\t14.023\t0.000181\tDOM\n"));
}

// The haplotypes AC, AT and GT have frequencies 24, 20 and 16 in 60. The products of pairs, 480,
// 384 and 320, give the weights 15, 12 and 10 used below.
TEST_F(Tovan, ComparesThreeHaplotypesAsWorkedOutByHand) {
    // The first and the third have the same odds, and together the first row of twoByTwo().
    writeStudy("A y\n", 2,
               people(6, "2 2 A A C C") + people(18, "2 1 A A C C") + people(15, "2 2 A A T T") +
                   people(5, "2 1 A A T T") + people(4, "2 2 G G T T") + people(12, "2 1 G G T T"));
    // Setting AT against the other two gives twoByTwo() again. No other split can exceed 14.023,
    // since that is also the LRT of all three haplotypes with free betas.
    EXPECT_THAT(report("--hs --window --alt 1,2"), HasSubstr("P_MAX = 14.023"));
    // The betas are 0, ln 3 and 0. The pairs weigh 15, 12 and 10 in 37, and their differences have
    // variances 11/90, 5/36 and 3/20, whose weighted mean of 5/37 comes off each square.
    EXPECT_THAT(report("--sec --sverbose"), AllOf(HasSubstr("\n11 : 12\t0.405\t\t1.072\t"),
                                                  HasSubstr("\n11 : 22\t0.324\t\t-0.135\t"),
                                                  HasSubstr("\n12 : 22\t0.270\t\t1.072\t")));
}

TEST_F(Tovan, KeepsThePhasesThatTheThresholdsAllow) {
    // C has frequency 1/5, and the untyped person the proportions of Hardy and Weinberg.
    writeStudy("A y\n", 1, people(3, "2 1 A A") + people(2, "2 1 A C") + people(1, "2 1 0 0"));
    EXPECT_THAT(report("--phase"), AllOf(HasSubstr("A  A    0.640\n"), HasSubstr("A  C    0.320\n"),
                                         HasSubstr("C  C    0.040\n")));
    // C/C at 0.04 falls below the threshold, and the remaining phases are scaled to sum to 1
    // again: 0.64 / 0.96 = 0.667.
    EXPECT_THAT(report("--phase --th 0.1"),
                AllOf(HasSubstr("A  A    0.667\n"), Not(HasSubstr("C  C"))));

    // One C among 110 alleles, and below one among 90, lie on either side of the default frequency
    // threshold. Under it the carrier has no phase left and is not informative.
    writeStudy("A y\n", 1, people(54, "2 1 A A") + people(1, "2 1 A C"));  // 0.9%
    EXPECT_THAT(report(), HasSubstr("54 of 55"));
    writeStudy("A y\n", 1, people(44, "2 1 A A") + people(1, "2 1 A C"));  // 1.1%
    EXPECT_THAT(report(), HasSubstr("45 of 45"));
}

TEST_F(Tovan, TestsSomeLociOfLongerHaplotypes) {
    writeStudy({.unrelated = 300, .haplotypes = 8, .decay = 0.9, .effect = 0.5});
    // Every phase is kept, so that grouping the long haplotypes is the same as phasing short ones,
    // up to the third locus's help with the phases.
    EXPECT_NEAR(after("LRT = ", report("--allhaps --alt 2")), after("LRT = ", report("--alt 2")),
                0.002);
    // Four groups under the alternate and two under the null leave 3 - 1 = 2 degrees of freedom.
    const std::string out = report("--allhaps --alt 2,3 --null 3 --verbose");
    EXPECT_THAT(out, HasSubstr("df  = 2\n"));
    // Both runs have the same null, without haplotype effects. It cancels in the difference, which
    // leaves locus 3 as the null and so has to equal the nested LRT above.
    const double nullOfLocus3 =
        after("LRT = ", report("--allhaps --alt 2,3")) - after("LRT = ", report("--alt 3"));
    EXPECT_NEAR(after("LRT = ", out), nullOfLocus3, 0.003);
    EXPECT_THAT(out, AllOf(HasSubstr("\n111 "), HasSubstr("\n222 "), HasSubstr("\nYB=")));
}

TEST_F(Tovan, GivesMalesOneChromosomeUnderXchr) {
    // Each male stands for half a female, so the effect of one allele is the whole odds ratio.
    const std::string females = people(2, "2 0 A A") + people(1, "2 0 C C");
    // The five controls are written C A, yet have to count as C for the LRT to come out, so only a
    // male's first allele matters. The untyped male is the one who is not informative.
    writeStudy("A y\n", 1,
               females + people(10, "1 2 A A") + people(30, "1 1 A A") + people(15, "1 2 C C") +
                   people(5, "1 1 C A") + people(1, "1 2 0 0"));
    EXPECT_THAT(report("--xchr"), AllOf(HasSubstr("63 of 64"), HasSubstr("0.333   2.197"),
                                        HasSubstr("LRT = 14.023")));
    // C, on 22 of the 66 chromosomes, falls under the threshold. Only the 2 women and 40 men with
    // A remain.
    EXPECT_THAT(report("--xchr --at 40"), HasSubstr("42 of 64"));

    // The father is untyped, but a son's X comes from the mother alone, so the phase is certain
    // and the father's part of the probability is 1.
    writeStudy("A y\n", 1, "t f 0 0 1 1 0 0\nt m 0 0 2 1 A C\nt c f m 1 2 C C\n");
    EXPECT_EQ(report("--xchr --phase"), "t\tc\t1\tC  C    1.000   [ -  -  x A  C  ] \n");
    EXPECT_THAT(report("--xchr --dump --cond"), HasSubstr("pat hap  = 1.000 * 1.000 = 1.000\n"));
}

TEST_F(Tovan, TakesTheLociOfASplitMarkerAsOne) {
    box.write("raw.dat", "A y\nM rep\nM chr1_12345\n");
    box.write("raw.map", "1 rep 0 1000\n1 chr1_12345 0 900000\n");
    box.write("raw.ped",
              twoByTwo("148", "152", " G G") + people(4, "2 1 156 156 T T") +
                  people(4, "2 2 156 156 T T") + people(1, "1 0 148 148 G G") +
                  "t 1 0 0 1 0 148 156 G T\nt 2 0 0 2 0 152 152 G G\nt 3 1 2 2 0 152 156 G T\n");
    // The conversion writes the data set that every run below reads, so nothing after it makes
    // sense if it fails.
    ASSERT_EQ(box.run("vuro --file raw --out s").status, 0);

    EXPECT_THAT(report("--vuro"),
                AllOf(HasSubstr("70 of 70"), HasSubstr("\n[148]G "), HasSubstr("\n[156]T ")));
    // Allele 156 always comes with T, so a null with an effect of the second marker absorbs it.
    // What is left to test is 148 against 152, the table of twoByTwo().
    EXPECT_THAT(report("--vuro --null 2"), HasSubstr("LRT = 14.023\ndf  = 1"));
    EXPECT_THAT(report("--vuro --xchr"),
                HasSubstr("69 of 70"));  // the father cannot be 156 as well
    EXPECT_THAT(report("--vuro --sec --sverbose"),
                AllOf(HasSubstr("\n11 : 21\t"), HasSubstr("\n21 : 32\t")));
    // The markers lie at 1000 and 900000, which is 899 kb apart and too far for one window.
    EXPECT_THAT(report("--vuro --window"),
                AllOf(HasSubstr("Skip between marker 1 and 2 (899 kb)"),
                      HasSubstr("\n>> rep 1000 P_1"), HasSubstr("\n>> chr1_12345 900000 P_2")));
}

TEST_F(Tovan, GivesEmpiricalPValues) {
    // At an asymptotic p-value below 1e-15, no replicate exceeds the observed statistic.
    writeStudy({.trios = 300, .binary = false, .effect = 2.5});
    // The p-value is (1 + replicates at least as large) / (1 + replicates), so with none out of
    // nine it is 1/10, the smallest possible.
    for (const char* options : {"--perm 9", "--perm 9 --no_preperm", "--model w --perm 3 --wperm 9",
                                "--model w --wperm 9 --joint"}) {
        EXPECT_THAT(
            report(options),
            EndsWith("\nPrimary analysis : empirical p-value from 9 permutations = 0.1000000000\n"))
            << options;
    }
    // The flips must survive the changing frequencies.
    EXPECT_LT(after("PERM:\t", report("--model w --wperm 1 --joint --allres")), 60);
    // These flips change only the within part, which the between model does not use. Each
    // replicate ties with the observed statistic, and ties count: (1 + 9) / (1 + 9) = 1.
    EXPECT_THAT(report("--model b --wperm 9"), EndsWith("= 1.0000000000\n"));
    EXPECT_THAT(report("--perm 9 --at 40"), EndsWith("= 1.0000000000\n"));
    // The pattern requires exactly two PERM lines, one for each replicate, after the ORIG line.
    EXPECT_THAT(report("--perm 2 --sec --allres"),
                ContainsRegex("\nORIG:\t[0-9.]+\t0\\.[0-9]{3}\n(PERM:\t[0-9.]+\t[01]\\.[0-9]{8}\n){"
                              "2}\nPrimary[^\n]*\n"
                              "\nSecondary: global    : p\\(emp\\) = [01]\\.[0-9]{8}  combined = "
                              "[01]\\.[0-9]{8}  \\(S = 0\\.[0-9]{3} \\)"
                              "\nSecondary: large-loc : [^\n]*\n\nSecondary: loc     1 : "));
    EXPECT_THAT(report("--perm 2 --sec --alt 1"), Not(HasSubstr("Secondary")));
}

TEST_F(Tovan, GivesAMiddlingEmpiricalPValueWithACovariate) {
    writeStudy("X status\nT grams\nC age\n", 2, "");
    // writeStudy() writes s.ped too, so the copy has to come after it.
    ASSERT_EQ(box.run("cp '" SOURCE_DIR "/tests/analysis/reference/certain.ped' s.ped").status, 0);
    // The 0.286 expected below is e^(-2.507 / 2), the tail of a chi-square with two degrees of
    // freedom.
    const std::string out = report("--cov --perm 1000");
    // The least-squares slopes on age, with the haplotypes and without.
    EXPECT_THAT(out, ContainsRegex("\ncov     1 +-10.740 +-11.454 *\n"));
    // The LRT of 2.507 has a p-value of 0.286. The tolerance is six standard errors, and a little
    // for the small sample.
    EXPECT_NEAR(after("permutations = ", out), 0.286, 0.1);
}

TEST_F(Tovan, CountsTiesInASparseSample) {
    // The three carriers are all cases, or all controls, in 2 (50 49 48) / (100 99 98) of the
    // permutations, and nothing is more extreme. The tolerance is six standard errors.
    writeStudy("A y\n", 1, people(3, "2 2 A C") + people(47, "2 2 A A") + people(50, "2 1 A A"));
    // Were ties not counted, the result would be about 1 in 2001. Both kinds of extreme table must
    // tie despite rounding, or only half of the 0.242 would remain.
    EXPECT_NEAR(after("permutations = ", report("--perm 2000")), 0.242, 0.06);
}

TEST_F(Tovan, ListsPhasesAndItsWorkings) {
    writeStudy("T y\n", 2,
               "t f 0 0 1 1 A A C T\nt m 0 0 2 2 G G T T\nt c f m 1 3 0 0 0 0\nu 1 0 0 2 4 A A C "
               "T\nv 1 0 0 2 6 A A C C\n");
    // The child is untyped, so the phases follow from the parents alone: the father passes on AC
    // or AT with equal chance, the mother only GT.
    const std::string listing =
        "t\tc\t1\tAT  GT    0.500   [ AC  AT  x GT  GT  ] \n"
        "t\tc\t2\tAC  GT    0.500   [ AC  AT  x GT  GT  ] \n"
        "u\t1\t1\tAC  AT    1.000\nv\t1\t1\tAC  AC    1.000\n";
    // The whole output is compared, so a stray line would fail too. --noweight affects the model
    // and not the listing, hence the same text.
    EXPECT_EQ(report("--phase"), listing);
    EXPECT_EQ(report("--phase --noweight"), listing);

    // The founders t f, t m, u and v carry AC four times and AT and GT twice each in eight, hence
    // 0.5, 0.25 and 0.25. The parents' phases have probabilities 0.125 and 0.0625, with the
    // product 0.0078. Person v has AC twice: 0.5 * 0.5 = 0.25, and a count of 2 in matrix B.
    const std::string dump = report("--dump --cond --mean 4 --var 2 --model b");
    for (const char* text :
         {"\n fam 1\npat = 11\\12\t0.500\nmat = 22\\22\t1.000 g1=0 g2=0 p1=1 p2=2 con=1\n",
          "11\t = 0.500\n12\t = 0.250\n22\t = 0.250\n\n----------------\n",
          "\nUnrelated v\nIndividual v_1\nQuantitative trait 6.000\nind phase : "
          "11\\11\t1.000\t{0.500\\0.500}\n",
          "\n pat hap  = 0.500 * 0.250 = 0.125\n mat hap  = 0.250 * 0.250 = 0.062\n pp_prob = "
          "0.008",
          "\n element 1 = 0.500 * 0.500  = 0.250\nPRE-COLLAPSE\n[ 0.250 ]\nSum of K = "
          "0.250\nmatrix B\n[ 2.000 0.000 0.000 ]\n matrix W\n"}) {
        EXPECT_THAT(dump, HasSubstr(text));
    }
    // run() rather than report(), because the workings are spread over both streams and report()
    // returns only the standard output.
    const Outcome debug = run("--debug --model b");
    EXPECT_THAT(debug.out, AllOf(HasSubstr("\n indiv_nphase = 1\n"),
                                 HasSubstr("\n ++ About the score u ++ \n")));
    EXPECT_THAT(debug.err, AllOf(HasSubstr("\n3 haplotypes found (of 3)\n"),
                                 HasSubstr("considering parental phase 1 of 2\n")));
}

}  // namespace
