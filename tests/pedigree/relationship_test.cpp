/*
 * Checks how pedigree text, IBD files and sib-pair tables become linked individuals, and what is
 * then computed from those links. TextDataSet turns inline text into a sample whose families yield
 * relationship and sharing matrices, with rows in member order. A sandbox supplies real files for
 * the two readers, and expectFatal catches the stop that bad input must cause. The phase tests
 * need no file: they set genotypes on one person and read back the list that enumeratePhase grows.
 */
#include "tests/support/dataset.h"
#include "tests/support/fatal.h"
#include "tools/sandbox.h"

namespace {

using testing::ElementsAre;

/// Grandparents 1 and 2 have 3 and 4, and 1 has 5 by someone else. 7 is the child of 3 and 6, and
/// 8 is the child of 4.
constexpr const char* kThreeGenerations =
    "f 1 0 0 1\nf 2 0 0 2\nf 3 1 2 1\nf 4 1 2 2\nf 5 1 0 1\nf 6 0 0 2\nf 7 3 6 1\nf 8 0 4 2\n";

TEST(Relationship, OfThreeGenerationsEqualsThatWorkedOutByHand) {
    const TextDataSet data("", "", kThreeGenerations);
    const CFamily& family = *data.sample.family[0];
    // Full sibs 3 and 4 share 4/8, half sibs 3 and 5 share 2/8, and 5 and 7, a generation further
    // apart, share 1/8. Scaling by 0.125 is exact in binary, so no tolerance is needed.
    CMatrix eighths{{8, 0, 4, 4, 4, 0, 2, 2},  //
                    {0, 8, 4, 4, 0, 0, 2, 2},  //
                    {4, 4, 8, 4, 2, 0, 4, 2},  //
                    {4, 4, 4, 8, 2, 0, 2, 4},  //
                    {4, 0, 2, 2, 8, 0, 1, 1},  //
                    {0, 0, 0, 0, 0, 8, 4, 0},  //
                    {2, 2, 4, 2, 1, 4, 8, 1},  //
                    {2, 2, 2, 4, 1, 0, 1, 8}};
    eighths.multiply(0.125);
    EXPECT_EQ(family.genrel(true), eighths);

    // These indices are persons 1, 2, 4, 5 and 6. They lose their rows but still carry descent:
    // cousins 7 and 8 keep 0.125 through hidden grandparents.
    for (const int hidden : {0, 1, 3, 4, 5}) family.member[hidden]->observed = false;
    EXPECT_EQ(family.genrel(false), (CMatrix{{1, 0.5, 0.25}, {0.5, 1, 0.125}, {0.25, 0.125, 1}}));
}

TEST(Descent, FollowsTheShortestLineAndEndsOnACycle) {
    const struct {
        const char* ped;
        const char* from;
        const char* to;
        bool isAncestor;
        // Where `to` is not a descendant, the expected count is one more than the depth that can
        // be reached: 7 has no children, so 1, and 2 has grandchildren, so 3. In the last case a
        // and b are each other's father, and the search must still end.
        int meioses;
    } cases[] = {
        {kThreeGenerations, "1", "1", true, 0},
        {kThreeGenerations, "1", "7", true, 2},
        {kThreeGenerations, "7", "1", false, 1},
        {kThreeGenerations, "2", "5", false, 3},
        {"f a 0 0 1\nf b a 0 2\nf c a b 1", "a", "c", true, 1},
        {"f a b 0 1\nf b a 0 1\nf c 0 0 1", "a", "c", false, 2},
    };
    for (const auto& c : cases) {
        const TextDataSet data("", "", c.ped);
        const CIndividual* from = data.sample.getIndividual("f", c.from);
        const CIndividual* to = data.sample.getIndividual("f", c.to);
        EXPECT_EQ(from->isAncestorOf(to), c.isAncestor) << c.from << " to " << c.to;
        EXPECT_EQ(from->countMeioses(to), c.meioses) << c.from << " to " << c.to;
    }
}

class IbdFile : public testing::Test {
protected:
    void read(const std::string& text) {
        box.write("t.ibd", text);
        data.sample.readIbdfile(box.path("t.ibd"));
    }

    Sandbox box;
    // Persons 9 and 10 share only their father 8, so they are half sibs with coefficient 0.25.
    TextDataSet data{"M m\nM n", "1 m 0\n1 n 1",
                     "f 8 0 0 1 0 0 0 0\nf 9 8 0 1 0 0 0 0\nf 10 8 0 1 0 0 0 0\n"};
};

TEST_F(IbdFile, FillsTheSharingMatricesWhicheverWayAPairIsStored) {
    // A line break inside the first record must not end it.
    read("f 9 10 m 0.125 0.25\n0.625 f 9 8 n 0 1 0\n");
    ASSERT_EQ(data.sample.nIbd, 2);
    // The person named second in the file becomes ind1, so the matrices have to find a pair in
    // either order.
    EXPECT_EQ(data.sample.ibd[0]->ind1->id, "10");
    EXPECT_EQ(data.sample.ibd[1]->ind1->id, "8");

    const CFamily& family = *data.sample.family[0];
    const CSLocus* m = data.sample.getLocus("m");
    family.member[0]->observed = false;
    // Pihat is p2 + p1 / 2, so 9 and 10 get 0.625 + 0.125 = 0.75. Person 8 has no record at m, and
    // its 0.5 is the parent-child coefficient.
    EXPECT_EQ(family.pihat(m, true), (CMatrix{{1, 0.5, 0.5}, {0.5, 1, 0.75}, {0.5, 0.75, 1}}));
    EXPECT_EQ(family.p0(m, false), (CMatrix{{0, 0.125}, {0.125, 0}}));
    EXPECT_EQ(family.p1(m, false), (CMatrix{{0, 0.25}, {0.25, 0}}));
    EXPECT_EQ(family.p2(m, false), (CMatrix{{1, 0.625}, {0.625, 1}}));
    EXPECT_EQ(family.p1(data.sample.getLocus("n"), true),
              (CMatrix{{0, 1, 0.5}, {1, 0, 0.25}, {0.5, 0.25, 0}}));
}

TEST_F(IbdFile, IsRefusedWhenItIsEmptyMalformedOrAboutOthers) {
    // After the blank text, each record has one name that the data set lacks: the family, either
    // person or the marker.
    for (const char* text :
         {"\n", "g 9 10 m 0 0 1", "f 7 10 m 0 0 1", "f 9 7 m 0 0 1", "f 9 10 x 0 0 1"}) {
        expectFatal([&] { read(text); }, "Datapoint in IBD file has no match in PED file");
    }
    expectFatal([&] { data.sample.readIbdfile(box.path("absent")); }, "has no match");
    expectFatal([&] { read("\nf 9 10 m 0 NA 1"); }, "line 2: a probability must be a number");
    expectFatal([&] { read("f 9 10 m 0 0 1\nf 8 9 m 0"); }, "line 2: expected 7 fields.*found 5");
}

TEST(SibPairTable, BecomesFamiliesOfFour) {
    const Sandbox box;
    // A row has a family number, two traits per sib, two alleles per marker for each sib and three
    // probabilities per marker: 1 + 4 + 8 + 6 = 19 fields. Family 7.9 is cut to 7.
    box.write("t",
              "5    0 0      0 0      1 1 1 1  1 1 1 1  1 0 0        1 0 0\n"
              "7.9, 1.5 2.5, 3.5 4.5, 1 2 3 4, 5 6 0 0, 0.1 0.2 0.7, 0.3 0.6 0.1\n");
    CSample sample("test");
    sample.readSibpairfile(box.path("t"), 2, 2);
    ASSERT_EQ(sample.countIndividual(), 8);
    ASSERT_EQ(sample.nIbd, 4);

    const auto person = [&](const char* id) { return sample.getIndividual("7", id); };
    const CIndividual* sib = person("4");
    EXPECT_THAT(person("3")->qt, ElementsAre(1.5, 2.5));
    EXPECT_THAT(sib->qt, ElementsAre(3.5, 4.5));
    EXPECT_EQ(person("3")->genotype[1].allele1, "3");
    EXPECT_EQ(sib->genotype[0].allele2, "6");
    EXPECT_TRUE(sib->genotype[1].isMissing());
    EXPECT_EQ(sib->pat, person("1"));
    EXPECT_EQ(sib->mat->sex, kFemale);
    EXPECT_THAT(sib->mat->children, ElementsAre(person("3"), sib));
    EXPECT_EQ(sib->family->genrel(false), (CMatrix{{1, 0.5}, {0.5, 1}}));
    const CIbd& record = *sample.getIBD(sample.locus[1].get(), person("3"), sib);
    EXPECT_EQ(std::tie(record.p0, record.p1, record.p2), std::tuple(0.3, 0.6, 0.1));

    // With one trait a row would take 17 fields, which does not divide the 38 in the table.
    expectFatal([&] { CSample("test").readSibpairfile(box.path("t"), 1, 2); },
                "Sib Pair Data file does not match");
    box.write("t", "1e10\n");
    expectFatal([&] { CSample("test").readSibpairfile(box.path("t"), 0, 0); }, "must be at most");
}

class PhaseList : public testing::Test {
protected:
    /// The person's phases, each as "paternal|maternal".
    [[nodiscard]] std::vector<std::string> phases() const {
        EXPECT_EQ(person.nPhase, std::ssize(person.phase));
        std::vector<std::string> texts;
        for (const CPhase& phase : person.phase) {
            std::string& text = texts.emplace_back();
            for (const std::string& allele : phase.h1.allele) text += allele;
            text += '|';
            for (const std::string& allele : phase.h2.allele) text += allele;
        }
        return texts;
    }

    // Members are built in order of declaration, so the sample must come before the person that
    // takes its address.
    CSample sample{"test"};
    CIndividual person{&sample};
};

TEST_F(PhaseList, GrowsInGrayCodeOrderWithMirrorImages) {
    person.genotype = {{"x", "x"}};
    person.enumeratePhase();
    person.genotype = {{"x", "x"}, {"A", "a"}, {"B", "b"}, {"C", "c"}};
    person.enumeratePhase();
    person.removePhase(2);
    // The one-locus phase from the first call stays in front, so a second call appends. Each new
    // phase is followed by its mirror image, and from pair to pair one heterozygous locus flips:
    // ABC, AbC, Abc, ABc.
    EXPECT_THAT(phases(), ElementsAre("x|x", "xABC|xabc", "xabc|xABC", "xAbC|xaBc", "xaBc|xAbC",
                                      "xAbc|xaBC", "xaBC|xAbc", "xABc|xabC", "xabC|xABc"));
}

TEST_F(PhaseList, FillsMissingGenotypesInEveryWayWithinReason) {
    person.genotype = {{"0", "0"}, {"A", "a"}};
    person.enumeratePhase();
    // The missing genotype may be 1 or 2 on either side, which gives 4 fillings for each of the 2
    // phases of A/a.
    EXPECT_THAT(phases(), testing::UnorderedElementsAre("1A|1a", "1A|2a", "2A|1a", "2A|2a", "1a|1A",
                                                        "1a|2A", "2a|1A", "2a|2A"));
    person.genotype.resize(40);
    expectFatal([&] { person.enumeratePhase(); }, "too many phases");
}

}  // namespace
