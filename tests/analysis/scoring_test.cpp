/*
 * Checks how families become scored rows, and the enumeration of phases and parents beneath that.
 * The scoring tests build a tiny pedigree, let ScoredWindow phase and score it, and compare the
 * box of one family with matrices worked out by hand. The later tests call the enumeration
 * routines directly or alter a scored window before running one step again. Each ScoredWindow
 * changes global settings, so the loops build one per pass and let it go before the next.
 */
#include "analysis/scoring.h"

#include <gmock/gmock.h>

#include "analysis/trios.h"
#include "tests/analysis/scored_window.h"
#include "tests/support/fatal.h"

namespace {

using testing::ElementsAre;

/// Haplotypes 1 = AC, 2 = AT and 3 = GT. The father of the trio is 1/2 and its mother 3/3; the
/// child has no genotypes. Family u is 1/2, v is 2/2 and w has a haplotype that is not kept.
ScoredWindow smallStudy(const std::string& options) {
    // The ten people without parents carry 20 haplotypes: 8 AC, 6 AT, 4 GT and 2 GC. GT thus has
    // 20 per cent and GC 10, on either side of the 15 given to --at. Adding or dropping a family
    // shifts these shares and, with them, the haplotype numbers that the expected rows rely on.
    std::string ped =
        "t f 0 0 1 1  A A C T\nt m 0 0 2 1  G G T T\nt c f m 1 2  0 0 0 0\n"
        "u 1 0 0 2 1  A A C T\nv 1 0 0 2 1  A A T T\nw 1 0 0 2 1  G G C C\n"
        "x 1 0 0 2 1  G G T T\ny 1 0 0 2 1  A A T T\n";
    for (int i = 0; i < 3; ++i) ped += "z" + std::to_string(i) + " 1 0 0 2 1  A A C C\n";
    // The braces build the window directly in the caller's object, which keeps the driver's
    // pointers to its sibling members valid.
    return {"A y\nM a\nM b\n", "1 a 0\n1 b 10\n", ped, "--at 15 " + options};
}

// A person without parents is also reached through child, so one lookup serves trios and single
// people.
const CBox& boxOf(const ScoredWindow& window, const char* family) {
    return *window.sample.getFamily(family)->child->box;
}

// Writes each phase as h1/h2 and reads exactly two alleles per haplotype, so it suits windows of
// two markers only.
std::vector<std::string> textsOf(const std::vector<CPhase>& phases) {
    std::vector<std::string> texts;
    for (const CPhase& phase : phases) {
        texts.push_back(phase.h1.allele[0] + phase.h1.allele[1] + "/" + phase.h2.allele[0] +
                        phase.h2.allele[1]);
    }
    return texts;
}

// Both matrices have one row per configuration and one column per kept haplotype; prob holds the
// chance of each row. Empty matrices mean that the family was left out.
struct Rows {
    CMatrix between, within;
    std::vector<double> prob;
};

// The matrices are compared exactly, which works because the expected entries are halves or whole
// numbers. Pointwise also fails when the number of probabilities differs.
void expectRows(const CBox& box, const Rows& rows) {
    EXPECT_TRUE(box.X == rows.between);
    EXPECT_TRUE(box.W == rows.within);
    EXPECT_THAT(std::vector(box.prob.begin(), box.prob.end()),
                testing::Pointwise(testing::DoubleEq(), rows.prob));
}

// In family t the parents carry haplotypes 1, 2 and 3 once, once and twice; half of that is the
// between row (0.5, 0.5, 1). A child 1/3 counts (1, 0, 1), which leaves (0.5, -0.5, 0) within, and
// a child 2/3 leaves the opposite. Averaged at equal chances, as for --noweight, the within row is
// 0.
TEST(Scoring, GivesTheRowsWorkedOutByHand) {
    // Under --dom the two copies in v count once, and under --rec a haplotype counts only when
    // carried twice, so u and t score 0. Rows that come out equal are merged and their chances
    // added; --no_collapse shows u before that, as 1/2 and 2/1.
    const struct {
        const char* options;
        const char* family;
        CMatrix between, within;
        std::vector<double> prob;
    } cases[] = {
        {"", "u", {{1, 1, 0}}, {{0, 0, 0}}, {1}},
        {"--no_collapse", "u", {{1, 1, 0}, {1, 1, 0}}, {{0, 0, 0}, {0, 0, 0}}, {0.5, 0.5}},
        {"--hs --dom", "v", {{0, 1, 0}}, {{0, 0, 0}}, {1}},
        {"--hs --rec", "v", {{0, 1, 0}}, {{0, 0, 0}}, {1}},
        {"--hs --rec", "u", {{0, 0, 0}}, {{0, 0, 0}}, {1}},
        {"", "t", {{0.5, 0.5, 1}, {0.5, 0.5, 1}}, {{-0.5, 0.5, 0}, {0.5, -0.5, 0}}, {0.5, 0.5}},
        {"--hs --dom",
         "t",
         {{0.5, 0.5, 1}, {0.5, 0.5, 1}},
         {{-0.5, 0.5, 0}, {0.5, -0.5, 0}},
         {0.5, 0.5}},
        {"--hs --rec", "t", {{0, 0, 0}}, {{0, 0, 0}}, {1}},
        {"--noweight", "t", {{0.5, 0.5, 1}}, {{0, 0, 0}}, {1}},
        {"--noweight", "w", CMatrix(0, 0), CMatrix(0, 0), {}},
        {"--uninform 2", "t", CMatrix(0, 0), CMatrix(0, 0), {}},
        {"--uninform 2", "u", {{1, 1, 0}}, {{0, 0, 0}}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options + std::string(" family ") + c.family);
        const ScoredWindow window = smallStudy(c.options);
        expectRows(boxOf(window, c.family), {c.between, c.within, c.prob});
    }
}

// At these frequencies a father A/C has chance 2 * 3/4 * 1/4 and passes on A half the time, which
// makes 3/16; a father A/A has 9/16. That is 1 to 3, hence 0.25 and 0.75. With A/C the parents
// hold three A and one C, so the between row is (1.5, 0.5).
TEST(Scoring, WeighsAnUntypedParentByTheChanceOfTheChild) {
    // The father passed on an A, so his other allele is a draw from the population: 1/4 are C.
    const ScoredWindow window(
        "A y\nM a\n", "1 a 0\n",
        "t f 0 0 1 1 0 0\nt m 0 0 2 1 A A\nt c f m 1 2 A A\nu 1 0 0 2 1 A C\n", "");
    expectRows(boxOf(window, "t"), {{{1.5, 0.5}, {2, 0}}, {{0.5, -0.5}, {0, 0}}, {0.25, 0.75}});
}

// A son's rows rest on his mother alone: half of her (1, 1) is between, and his C leaves (-0.5,
// 0.5). For a daughter the father's single C is added whole, giving (0.5, 1.5). A daughter C/C
// cannot have a father with A, and a child of unknown sex cannot be scored, so both give no rows.
TEST(Scoring, FollowsTheXChromosomeThroughATrio) {
    // The mother is A/C, and the other female makes A haplotype 1.
    const Rows none{CMatrix(0, 0), CMatrix(0, 0), {}};
    const Rows sonWithC{{{0.5, 0.5}}, {{-0.5, 0.5}}, {1}};
    const struct {
        std::string father, child;
        Rows rows;
    } cases[] = {
        {"A A", "1 2 C C", sonWithC},
        {"0 0", "1 2 C A", sonWithC},
        {"C C", "2 2 A C", {{{0.5, 1.5}}, {{0.5, -0.5}}, {1}}},
        {"A A", "2 2 C C", none},
        {"A A", "0 2 A A", none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.father + ", child " + c.child);
        const ScoredWindow window("A y\nM a\n", "1 a 0\n",
                                  "t f 0 0 1 1 " + c.father + "\nt m 0 0 2 1 A C\nt c f m " +
                                      c.child + "\nu 1 0 0 2 1 A A\n",
                                  "--xchr");
        expectRows(boxOf(window, "t"), c.rows);
    }
}

// Two A/C parents have children A/A, A/C and C/C at chances 1/4, 1/2 and 1/4. Under --dom the
// first haplotype counts 1, 1, 0 with mean 0.75, so its within values are 0.25, 0.25 and -0.75,
// and their weighted sum is 0. Quarters are exact in binary, so the comparison needs no tolerance.
TEST(Scoring, CentresTheWithinRowsUnderEveryCoding) {
    for (const char* coding : {"", "--dom", "--rec"}) {
        const ScoredWindow window("A y\nM a\n", "1 a 0\n",
                                  "t f 0 0 1 1 A C\nt m 0 0 2 1 A C\nt c f m 1 2 0 0\n",
                                  std::string("--hs ") + coding);
        const CBox& box = boxOf(window, "t");
        EXPECT_EQ(box.nphase, 3);
        for (double mean : box.prob.transpose() * box.W) EXPECT_EQ(mean, 0) << coding;
    }
}

// Six markers with two alleles give 2^6 = 64 haplotypes, and the four places in two parents give
// 64^4 = 16,777,216 ordered choices.
TEST(Scoring, SetsAsideAnUntypedTrioWithoutListingAllItsConfigurations) {
    // 64 haplotypes would make 16 million.
    const ScoredWindow window(sim::simulate({.trios = 1, .markers = 6, .missingRate = 1}), "");
    EXPECT_EQ(window.nHap, 64);
    EXPECT_EQ(boxOf(window, "1").nphase, 0);
}

TEST(Scoring, StopsAtAHaplotypeThatIsNotInTheWindow) {
    ScoredWindow window = smallStudy("");
    // An allele 9 occurs in no haplotype of the window. That is fatal, unlike a haplotype that is
    // known but not kept, which merely leaves its family without rows.
    window.sample.getFamily("u")->child->box->phases.front().h1.allele[0] = "9";
    expectFatal([&] { window.driver.scoreSample(3); }, "oh dear, a haplotype has gone missing");
}

TEST(Scoring, CountsTheOrderedParentsThatEachConfigurationStandsFor) {
    std::vector<int> counts;
    for (const auto& parents : smallStudy("").driver.allPossibleWithParents(2, 2)) {
        counts.push_back(parents.count);
    }
    // The parents are 11x11, 11x12, 11x22, 12x12, 12x22 and 22x22. For 11x12 either parent may be
    // the 12, in either order, so it stands for 4. The counts add up to 2^4 = 16, so no ordered
    // choice is lost or counted twice.
    EXPECT_THAT(counts, ElementsAre(1, 4, 2, 4, 4, 1));
}

TEST(Transmission, ListsTheChildrenOfTwoPhases) {
    using Alleles = std::vector<std::string>;
    const CPhase father(CHaplotype(Alleles{"a", "b"}), CHaplotype(Alleles{"c", "d"}), 1);
    const CPhase mother(CHaplotype(Alleles{"e", "f"}), CHaplotype(Alleles{"g", "h"}), 1);
    const RecombinationTable theta({0, 10});
    // Without recombination each parent passes on one of two whole haplotypes, which makes 2 * 2
    // children.
    EXPECT_THAT(textsOf(enumerateGivenParents(father, mother, theta, 0)),
                ElementsAre("cd/gh", "cd/ef", "ab/gh", "ab/ef"));

    const auto children = enumerateGivenParents(father, mother, theta, 1);
    ASSERT_EQ(children.size(), 16);
    EXPECT_EQ(textsOf(children)[1], "cd/eh");
    // The father passes on cd whole, at chance (1 - theta) / 2, and the mother eh recombined, at
    // theta / 2. The table numbers its markers from 1.
    EXPECT_DOUBLE_EQ(children[1].prob, 0.25 * (1 - theta(1, 2)) * theta(1, 2));
    EXPECT_TRUE(enumerateGivenParents(father, mother, theta, -1).empty());
}

TEST(PhaseStore, EnumeratesEachOrderedPhaseOnce) {
    ScoredWindow window = smallStudy("");
    CIndividual& person = *window.sample.getFamily("u")->child;
    CBox& box = *person.box;
    // Makes the person heterozygous at both markers, so there are four ordered phases.
    person.genotype[0].allele2 = "2";
    box.enumeratePhase(window.driver.currentWindow());
    EXPECT_THAT(textsOf(box.phases), ElementsAre("11/22", "22/11", "12/21", "21/12"));
    box.removePhase(1);
    EXPECT_EQ(box.nphase, 3);
    // Phases are numbered from 1: removing number 1 takes 11/22 away and moves 22/11 to the front.
    EXPECT_EQ(textsOf(box.phases).front(), "22/11");

    person.genotype[1] = {};
    // An untyped marker leaves nothing to list, and the three phases from before must not survive
    // the new call.
    box.enumeratePhase(window.driver.currentWindow());
    EXPECT_EQ(box.nphase, 0);
    expectFatal([&] { box.enumeratePhase(Window()); }, "mismatch # of loci");
}

}  // namespace
