/*
 * Checks the walk of a window along the markers and the summary of its results. The Tovan tests
 * write a study into a sandbox, run the whole program and search its output, which shows that the
 * walk carries on past gaps, untestable windows and failed phasing. The last test skips the
 * program: it puts made-up window results into a driver and compares the whole printed summary, so
 * that each average and p-value can be checked by hand.
 */
#include "analysis/window.h"

#include "analysis/output.h"
#include "tests/analysis/program.h"
#include "tests/analysis/scored_window.h"
#include "tests/support/printed.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;

TEST_F(Tovan, WalksAroundGaps) {
    writeStudy({.unrelated = 30, .blocks = 2, .markers = 5});
    std::string map;
    // Markers 1 to 4 lie at 1000 to 4000 and markers 5 to 10 at 205500 to 210500. The step from 4
    // to 5 is therefore 201500 bases, which the program reports as 201 kb.
    for (int m = 1; m <= 10; ++m) {
        map.append("1 snp")
            .append(std::to_string(m))
            .append(" 0 ")
            .append(std::to_string(1000 * m + (m > 4 ? 200500 : 0)))
            .append("\n");
    }
    // Replaces the map that writeStudy made.
    box.write("s.map", map);
    // With --alt 1,2,3 a start at 3 or 4 would span the gap, and a start at 9 would run past
    // marker 10. A step of 5 from marker 1 lands on 6, and the walk returns to 5 so that no marker
    // after the gap is missed. A --gap equal to the distance lets windows cross it. The huge step
    // must end the walk rather than overflow into another start.
    const std::pair<const char*, const char*> cases[] = {
        {"--alt 1,2,3", "1 2 5 6 7 8 "},
        {"--alt 1,2,3 --winstep 5", "1 5 "},  // steps back to the gap
        {"--alt 1,3 --gap 201500 --winstep 2", "1 3 5 7 "},
        {"--winstep 99999999999", "1 "},
        {"--alt 1,11", ""},
    };
    for (const auto& [options, starts] : cases) {
        // Picks the number out of each line "Window starting position N".
        const std::string filter =
            " --window --allres | awk '/^Window starting/ {printf \"%s \", $4}'";
        EXPECT_EQ(run(options + filter).out, starts) << options;
    }
    const Outcome outcome = run("--window --alt 1,2,3 --null 1,3");
    EXPECT_THAT(outcome.out, HasSubstr("\nSkip between marker 4 and 5 (201 kb)\n30 individuals"));
    // Brackets mark the marker that the alternative has and the null lacks.
    EXPECT_THAT(outcome.err, HasSubstr("Window position :  5 [6] 7\n"));
}

TEST_F(Tovan, WalksOnPastWindowsThatCannotBeTested) {
    // Everybody is G/G at the second marker and untyped at the third, so only the first can be
    // tested. Seeing the m3 line proves that the walk got past m2.
    writeStudy("A y\n", 3, twoByTwo("A", "C", " G G 0 0"));
    for (const char* options :
         {"", "--hs", "--allhaps --alt 1", "--cond --prev 0.4 --ci --allres"}) {
        EXPECT_THAT(report(options + std::string(" --window --perm 3")),
                    AllOf(HasSubstr("\n>> m2 2000 P_2= -1.000\t p= nan\t\n"),
                          HasSubstr("\n>> m3 3000 P_3= ")))
            << options;
    }
    // Without replicates the series holds the observed value alone, so p is 1/1.
    EXPECT_THAT(report("--window --hs"),
                HasSubstr("\n>> m1 1000 P_1= 14.023\t p= 1.0000000000\t\n"));
    // With no haplotype kept, and with nobody who has a phenotype.
    for (const char* options :
         {"--at 101 --constrain 1,2/1,1 --joint", "--at 101 --cond --sec --cc-freqs"}) {
        // Windows without a statistic add nothing to the sum, and the replicates tie with the
        // observed value, hence p = 1.
        EXPECT_THAT(
            report(options + std::string(" --window --perm 3 --allres")),
            HasSubstr("P_MAX = -1.000\t p = 1.0000000000\nP_SUM = 0.000\t p = 1.0000000000\n"))
            << options;
    }
    writeStudy("A y\n", 1, people(3, "1 0 A C"));
    EXPECT_THAT(report("--window --perm 3"), HasSubstr("P_1= -1.000\t p= nan\t\n"));
}

TEST_F(Tovan, WalksOnWhenPhasingLeavesNobody) {
    std::string untyped;
    for (int m = 0; m < 10; ++m) untyped += " 0 0";
    // Only marker 1 is typed, so the window from 1 to 10 has data while the one from 2 to 11 has
    // none.
    writeStudy("A y\n", 11, twoByTwo("A", "C", untyped));
    const Outcome outcome = run("--window --alt 1,2,3,4,5,6,7,8,9,10 --allres");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.err, HasSubstr("No subjects left after culling\n"));
    EXPECT_THAT(outcome.out, HasSubstr("Window starting position 2\t-1.000"));
    // Phasing must leave no working files behind, even for a window that was given up.
    EXPECT_THAT(box.files(), testing::ElementsAre("fennox_warnings", "s.dat", "s.map", "s.ped"));

    // The females have only a third allele, which fennox cannot read.
    writeStudy("A y\n", 1, people(2, "2 1 3 3") + people(1, "1 1 2 2") + people(1, "1 2 4 4"));
    EXPECT_THAT(report("--xchr --window"), HasSubstr("P_1= -1.000\t"));
}

TEST(WalkSummary, AveragesTheWindowsThatTestEachPosition) {
    ScoredWindow study(sim::simulate({.unrelated = 20, .markers = 4}), "--perm 3 --sec");
    constexpr double kNone = kNoSecondary;
    const auto window = [](int start, const WindowResults& results) {
        // Each window covers two neighbouring markers, so markers 2 and 3 each belong to two
        // windows.
        return Window{start, {start, start + 1}, {start, start + 1}, {}, results};
    };
    // Each series has the observed value and three replicates. Marker 2 averages (4, 5, 1, 0) and
    // (2, 3, 1, 6) to (3, 4, 1, 3), so P_2 is 3 with p = 3/4. Marker 3 skips the window that is
    // not computable and keeps 2. P_SUM adds up the markers, 4 + 3 + 2 = 9, against 12, 3 and 9 in
    // the replicates.
    study.driver.win = {
        window(1, {{4, 5, 1, 0}, {{1, 2}, {-3, 0}, {0, 0}, {kNone, 5}}}),
        window(2, {{2, 3, 1, 6}, {{-2, 2}, {1, 0}, {0, 0}, {0, 1}}}),
        window(3, {std::vector(4, kNotComputable), std::vector(4, std::vector(2, kNone))})};
    useReportFormat();
    const auto summary = [&] { return printedBy([&] { study.driver.processWindow(); }); };
    // Secondary statistics keep their sign when averaged, (1 - 2) / 2 = -0.5 at marker 2, but are
    // ranked by size: 0.5 against 1, 0 and 0 gives p = 2/4. S_MAX and S_SUM use squares, 1, 0.25
    // and 4, whose largest is 4 and whose sum is 5.25.
    EXPECT_EQ(summary(),
              "\nResults of sliding window analysis\n"
              "\nGlobal permutation tests\n------------------------\n"
              "P_MAX = 4.000\t p = 0.7500000000\nP_SUM = 9.000\t p = 0.7500000000\n"
              "S_MAX = 4.000\t p = 0.5000000000\nS_SUM = 5.250\t p = 0.5000000000\n"
              "\nLocal permutation tests\n-----------------------\n"
              ">> snp1 5000 P_1= 4.000\t p= 0.5000000000\t S_1= 1.000\t p= 0.5000000000\t\n"
              ">> snp2 10000 P_2= 3.000\t p= 0.7500000000\t S_2= -0.500\t p= 0.5000000000\t\n"
              ">> snp3 15000 P_3= 2.000\t p= 0.7500000000\t S_3= -2.000\t p= 0.2500000000\t\n"
              ">> snp4 20000 P_4= -1.000\t p= nan\t S_4= -999.000\t p= nan\t\n");
    // Switches to the second statistic of each pair: marker 2 averages 2 and 2, and its replicates
    // give 0, 0 and 3.
    par::sec_global = false;
    EXPECT_THAT(summary(), HasSubstr(" S_2= 2.000\t p= 0.5000000000\t\n"));
}

}  // namespace
