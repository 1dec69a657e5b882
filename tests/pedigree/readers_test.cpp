/*
 * Feeds small description, map and pedigree texts through the readers and checks what they store
 * or which message stops them. The description comes first: it names the variables, the map then
 * puts the declared markers in order, and the pedigree's columns are read by the description but
 * stored in map order. Parents are linked within a family once the individuals are known. The
 * refusal tests match the file and line in the message where one is given.
 */
#include "tests/support/dataset.h"
#include "tests/support/fatal.h"
#include "tools/sandbox.h"

namespace {

using testing::DoubleEq;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

std::string genotypes(const CIndividual& person) {
    std::string text;
    for (const CLocus& g : person.genotype) text += g.allele1 + "/" + g.allele2 + " ";
    return text;
}

TEST(DataDescription, ExpandsCountsAndEndsAtTheFirstBlankLine) {
    const std::string longName(500, 'n');
    // T2 gives two entries with the same parameters, while the counts 0, x and -2 give none. A
    // line of blanks ends the description, so the bare M after it, which would otherwise be
    // refused, does no harm.
    const TextDataSet data(
        "T2 bmi 1\r\nT0 a\nTx b\nM-2 c\nm  \t" + longName + "\n \t\r\nT late\nM\n", "", "");
    EXPECT_THAT(data.dat.types, ElementsAre("T", "T", "m"));
    EXPECT_THAT(data.dat.names, ElementsAre("bmi", "bmi", longName));
    EXPECT_THAT(data.dat.params, ElementsAre(ElementsAre("1"), ElementsAre("1"), IsEmpty()));
}

TEST(DataDescription, GivesMarkersTheirAlleles) {
    // One frequency stands for two alleles, the second getting the rest: 1 - 0.3 = 0.7. Alleles
    // are named by number, even for A/G. A marker without frequencies, or an N marker with two of
    // them, is left with no alleles.
    const TextDataSet data("M a 0.3\nM b 0.1 0.2 0.7\nM c\nN d A/G 0.25\nN e A/G\nN f A/G 0.2 0.8",
                           "1 a 0\n1 b 0\n1 c 0\n1 d 0\n1 e 0\n1 f 0", "");
    const auto& markers = data.sample.locus;
    EXPECT_THAT(markers[0]->alleleFreq, ElementsAre(0.3, DoubleEq(0.7)));
    EXPECT_THAT(markers[1]->alleleName, ElementsAre("1", "2", "3"));
    EXPECT_THAT(markers[1]->alleleFreq, ElementsAre(0.1, 0.2, 0.7));
    EXPECT_THAT(markers[3]->alleleName, ElementsAre("1", "2"));
    EXPECT_THAT(markers[3]->alleleFreq, ElementsAre(0.25, 0.75));
    for (const int bare : {2, 4, 5}) EXPECT_EQ(markers[bare]->nAllele, 0);
}

TEST(DataDescription, MarksParametersAsGivenForCovariatesOnly) {
    // A trait's values are stored but not marked as given. The covariate has only two, so param3
    // stays 0 and unmarked.
    const TextDataSet data("T t 1 2 3\nC c 4 5\nB b 0.1\n", "", "");
    const auto fields = [](const ContinuousVariable& v) {
        return std::tuple(v.name, v.mean, v.var, v.param3, v.meanGiven, v.varGiven, v.param3Given);
    };
    EXPECT_EQ(fields(*data.sample.qtrait[0]), std::tuple("t", 1, 2, 3, false, false, false));
    EXPECT_EQ(fields(*data.sample.covariate[0]), std::tuple("c", 4, 5, 0, true, true, false));
    EXPECT_EQ(data.sample.btrait[0]->param, 0.1);
}

TEST(MapReader, NumbersTheDeclaredMarkersInItsOwnOrder) {
    // The numbers follow the lines of the map, not the positions or the description, so d is 1 and
    // a is 4. Undeclared names, a trait's name and the stray word are passed over, even when
    // repeated or without a position. Of 1.5cM the leading number counts, NaN becomes 0, and base
    // pairs lose their fraction. 3000000000 needs more than 32 bits.
    const TextDataSet data("M a\nM b\nM c\nM d\nT t\nT a\n",
                           "X d 1.5cM 1234.9 note\r\n\n1 other\n1 other\nstray\n1 t 9\n"
                           "2 c NaN -5.5\n2 b 3\n2 a 4 3000000000",
                           "");
    EXPECT_EQ(data.map.n, 4);
    EXPECT_THAT(data.map.index,
                ElementsAre(Pair("a", 4), Pair("b", 3), Pair("c", 2), Pair("d", 1)));
    EXPECT_THAT(data.map.cm, ElementsAre(Pair("a", 4), Pair("b", 3), Pair("c", 0), Pair("d", 1.5)));
    EXPECT_THAT(data.map.bp, ElementsAre(Pair("a", 3000000000), Pair("c", -5), Pair("d", 1234)));
    EXPECT_EQ(data.map.basePairs("b"), 0);
    EXPECT_EQ(data.map.chromosome.at("d"), "X");
}

TEST(MapReader, GivesHaldanesFractionForEveryPair) {
    const TextDataSet data("M d\nM c\nM b\nM a\n", "1 a 0\n1 b 1\n1 c 11\n1 d 111\n", "");
    // For markers 1 and 3, 11 cM apart, the fraction is (1 - e^-0.22) / 2 = 0.0987, less than the
    // sum 0.1005 of the two steps between them.
    const struct {
        int i, j;
        double fraction;
    } cases[] = {{1, 2, 0.0099006633},
                 {2, 3, 0.0906346235},
                 {3, 4, 0.4323323584},
                 {1, 3, 0.0987406010},
                 {4, 4, 0}};
    for (const auto& [i, j, fraction] : cases) {
        EXPECT_NEAR(data.map.recomb(i, j), fraction, 5e-11);  // ten decimals are given
        EXPECT_EQ(data.map.recomb(j, i), data.map.recomb(i, j));
    }
}

TEST(PedigreeReader, SendsEveryColumnToItsPlace) {
    // Markers take two columns and so does S, X takes one and Z none; the other types take one
    // each. In the first row 143 7 belongs to m1, +1.5 to t1, NA NA to S, -9 to c, 2 to a, NA to
    // X, G A to m2, 1e-3 to t2 and 0 to d.
    const TextDataSet data("M m1\nT t1\nS skip\nC c\nZ nothing\nA a\nX skip\nN m2 A/G\nT t2\nD d\n",
                           "1 m2 0\n1 m1 1\n",
                           "f 1 0 0 2 143 7 +1.5 NA NA -9 2 NA G A 1e-3 0\r\n"
                           "\r\n"
                           "f\t2  0 0 -9 0 0 .5 x x 1e-60 0 x A A 7. 1");
    ASSERT_EQ(data.sample.countIndividual(), 2);
    // m2 is declared last but mapped first, so its genotype comes first below.
    EXPECT_EQ(data.sample.locus[0]->name, "m2");

    const CIndividual& first = *data.sample.individual[0];
    EXPECT_TRUE(first.observed);
    EXPECT_EQ(first.sex, kFemale);
    EXPECT_EQ(genotypes(first), "G/A 143/7 ");
    EXPECT_THAT(first.qt, ElementsAre(1.5F, 1e-3F));
    EXPECT_THAT(first.cov, ElementsAre(-9));
    EXPECT_THAT(first.bt, ElementsAre(1, 0));

    const CIndividual& second = *data.sample.individual[1];
    EXPECT_EQ(second.sex, kSexUnknown);
    EXPECT_EQ(genotypes(second), "A/A 0/0 ");
    EXPECT_THAT(second.qt, ElementsAre(0.5, 7));
    // 1e-60 is too small for a float and is stored as 0.
    EXPECT_THAT(second.cov, ElementsAre(0));
    EXPECT_THAT(second.bt, ElementsAre(-1, 1));
}

TEST(PedigreeReader, CodesBinaryTraitsByTheirTypeLetter) {
    // Type A reads 1 as unaffected and 2 as affected, while B and D read 0 and 1. The letters mean
    // the same for each type, and words that are not recognised give -1 instead of stopping the
    // run.
    const struct {
        std::string word;
        short a, b;
    } cases[] = {{"0", -1, 0}, {"1", 0, 1}, {"2", 1, -1},   {"A", 1, 1},   {"U", 0, 0},
                 {"C", 1, 1},  {"L", 0, 0}, {"-9", -1, -1}, {"a", -1, -1}, {"1.0", -1, -1}};
    for (const auto& [word, a, b] : cases) {
        const TextDataSet data("A a\nB b\nD d", "", "f 1 0 0 1 " + word + " " + word + " " + word);
        EXPECT_THAT(data.sample.individual[0]->bt, ElementsAre(a, b, b)) << word;
    }
}

TEST(PedigreeReader, GathersScatteredFamiliesAndLinksParentsWithinThem) {
    // Families are numbered as they first appear and keep their members in file order, however
    // scattered. The kid stands before both parents, so links cannot be made while its line is
    // being read. The -1 ends the pedigree; the lines after it would not pass as records.
    const TextDataSet data("", "",
                           "g kid dad mum 1\nf dad 0 0 1\ng mum 0 0 2\nf son dad mum 1\n"
                           "g dad 0 0 1\ng sis dad mum 2\nh solo dad 0 1\n"
                           "-1\nanything at all\nx x x x x\n");
    const CSample& sample = data.sample;
    const auto g = [&](const char* id) { return sample.getIndividual("g", id); };
    ASSERT_EQ(sample.countIndividual(), 7);
    ASSERT_EQ(sample.countFamily(), 3);
    EXPECT_THAT(sample.family[0]->member, ElementsAre(g("kid"), g("mum"), g("dad"), g("sis")));
    EXPECT_EQ(sample.family[0]->getChildFromTrio(), g("kid"));
    EXPECT_EQ(g("kid")->pat, g("dad"));
    EXPECT_EQ(g("kid")->mat, g("mum"));
    EXPECT_THAT(g("mum")->children, ElementsAre(g("kid"), g("sis")));
    EXPECT_EQ(g("dad")->nChildren, 2);
    EXPECT_EQ(g("son"), nullptr);

    const CIndividual* son = sample.getIndividual("f", "son");
    EXPECT_EQ(son->pat, sample.getIndividual("f", "dad"));
    // The only mum is in family g, and a parent is not looked up across families.
    EXPECT_EQ(son->mat, nullptr);
    EXPECT_EQ(sample.family[1]->getChildFromTrio(), son);
    EXPECT_EQ(sample.family[2]->getChildFromTrio(), nullptr);
}

TEST(PedigreeReader, TakesARepeatedIdToMeanItsFirstBearer) {
    // Both lines for 2 resolve to the first of them, so it receives the father named on the third
    // line, and that line's own record stays without one.
    const TextDataSet data("", "", "f 1 0 0 1\nf 2 0 0 1\nf 2 1 0 1\n");
    const auto& people = data.sample.individual;
    EXPECT_EQ(people[1]->pat, people[0].get());
    EXPECT_EQ(people[2]->pat, nullptr);
    EXPECT_THAT(people[0]->children, ElementsAre(people[1].get()));
}

TEST(PedigreeReader, RefusesAMalformedLineAndNamesIt) {
    // A record needs 5 leading fields, one for bmi, one for age and two for m: 9 in all. 1e39 is
    // beyond the range of a float. The last three cases name the person as their own father or
    // mother, or one id as both parents.
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"f 2 0 0 1 NA 3 A A", "t.ped line 3: trait bmi must be a number, found \"NA\""},
        {"f 2 0 0 1 nan 3 A A", "line 3: trait bmi must be a number"},
        {"f 2 0 0 1 0x10 3 A A", "line 3: trait bmi must be a number"},
        {"f 2 0 0 1 1e39 3 A A", "line 3: trait bmi must be a number between"},
        {"f 2 0 0 1 2 1.2.3 A A", "line 3: covariate age must be a number, found \"1.2.3\""},
        {"f 2 0 0 1 2 . A A", "line 3: covariate age must be a number"},
        {"f 2 0 0 M 2 3 A A", "line 3: sex must be a number, found \"M\""},
        {"f 2 0 0 1.5 2 3 A A", "line 3: sex must be a whole number"},
        {"f 2 0 0 1 2 3 A", "line 3: expected 9 fields, found 8"},
        {"f 2 0 0 1 2 3 A A A", "line 3: expected 9 fields, found 10"},
        {"f 2 0 0 1 2 3 0 A", "Error in individual 2: must have both or no missing alleles"},
        {"f 2 0 0 1 2 3 A 0", "Error in individual 2: must have both or no missing alleles"},
        {"f 2 2 0 1 2 3 A A", "Pedigree error : family f individual 2"},
        {"f 2 0 2 1 2 3 A A", "Pedigree error : family f individual 2"},
        {"g 2 7 7 1 2 3 A A", "Pedigree error : family g individual 2"},
    };
    for (const auto& c : cases) {
        const std::string ped = std::string("f 1 0 0 1 2 3 A A\n\n") + c.line;
        expectFatal([&] { TextDataSet("T bmi\nC age\nM m", "1 m 0", ped); }, c.says);
    }
}

TEST(Readers, RefuseABadDescriptionOrMap) {
    // M2 m fails because the count declares m twice, which is allowed for traits but not for
    // markers. A trait m declared ahead of marker m hides it from the map, whereas trait a above,
    // declared after its marker, does not.
    const struct {
        const char* dat;
        const char* map;
        const char* says;
    } cases[] = {
        {"T t\nM", "", "t.dat line 2: expected a type and a name, found only \"M\""},
        {"M m\nN m A/G", "1 m 0", "t.dat line 2: marker m is named twice"},
        {"M2 m", "1 m 0", "t.dat line 1: marker m is named twice"},
        {"T99999999999999999999 t", "", "t.dat line 1: counts may declare 1000000 entries"},
        {"M m", "\n1 m", "t.map line 2: expected a position in cM after marker m"},
        {"M m", "1 m 0\n1 m 1", "t.map line 2: marker m is named twice"},
        {"M m", "1 m 0 1e30", "t.map line 1: a base-pair position must be"},
        {"M m", "1 other 0", "Cannot locate marker in DAT file."},
        {"T m\nM m", "1 m 0", "Cannot locate marker in DAT file."},
        {"N m", "1 m 0", "Problem with SNP coding... must be in A/G form"},
        {"N m A-G", "1 m 0", "Problem with SNP coding"},
        {"N m A/GG", "1 m 0", "Problem with SNP coding"},
    };
    for (const auto& c : cases) expectFatal([&] { TextDataSet(c.dat, c.map, ""); }, c.says);
}

TEST(Readers, DoNotTakeAnUnreadableFileForAnEmptyOne) {
    const Sandbox box;
    expectFatal([&] { CDatfile().readDatfile(box.path("absent")); }, "Cannot read file.*absent");
    // The empty name gives the sandbox directory itself, which some systems let a program open but
    // not read, so a successful open is not enough.
    expectFatal([&] { CDatfile().readDatfile(box.path("")); }, "Cannot read file");
}

}  // namespace
