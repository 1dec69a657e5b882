/*
 * Pins down how a sample grows and how its lookups settle duplicates. The set methods add to the
 * existing counts, and the lookups compare current names or pointers on each call, so renaming
 * takes effect at once.
 */
#include <gtest/gtest.h>

#include "pedigree/csample.h"

namespace {

TEST(Sample, AddsToWhatIsThereAndSizesIndividualsByIt) {
    CSample sample("test");
    // One trait plus three makes four, and -1 adds none. Individuals come last because their
    // vectors are sized from the counts at that moment.
    sample.addQTrait();
    sample.setQTrait(3);
    sample.setQTrait(-1);
    sample.setLocus(3);
    sample.setCovariate(2);
    sample.setBTrait(1);
    sample.setIndividual(2);

    ASSERT_EQ(sample.countIndividual(), 2);
    const CIndividual& person = *sample.individual[1];
    EXPECT_EQ(person.qt, std::vector<float>(4));
    EXPECT_EQ(person.cov, std::vector<float>(2));
    EXPECT_EQ(person.bt, std::vector<short>(1));
    ASSERT_EQ(person.genotype.size(), 3U);
    EXPECT_TRUE(person.genotype[2].isMissing());
}

TEST(Sample, FindsTheFirstFamilyAndTheLastMarkerUnderTheirCurrentNames) {
    CSample sample("test");
    EXPECT_EQ(sample.getFamily("2"), nullptr);
    sample.setFamily(3);
    EXPECT_EQ(sample.getFamily("2"), sample.family[0].get());
    sample.family[0]->name = "smith";
    sample.family[2]->name = "smith";
    EXPECT_EQ(sample.getFamily("2"), nullptr);
    EXPECT_EQ(sample.getFamily("smith"), sample.family[0].get());

    // Both markers have the same name, and the newest must win, whereas among families the first
    // one does.
    for (int i = 0; i < 2; ++i) {
        sample.addLocus().name = "rs1";
        EXPECT_EQ(sample.getLocus("rs1"), sample.locus[i].get());
    }
    EXPECT_EQ(sample.getLocus("RS1"), nullptr);
}

TEST(Sample, FindsTheFirstIbdRecordOfAPairInItsOwnOrderOnly) {
    CSample sample("test");
    CSLocus* marker = &sample.addLocus();
    CIndividual* a = &sample.addIndividual();
    CIndividual* b = &sample.addIndividual();
    // The reference is compared after another record is added, so adding must not move existing
    // records.
    const CIbd& first = sample.addIBD(marker, a, b, 0.1, 0.2, 0.7);
    sample.addIBD(marker, a, b, 1, 0, 0);
    EXPECT_EQ(sample.getIBD(marker, a, b), &first);
    EXPECT_EQ(sample.getIBD(marker, b, a), nullptr);
    EXPECT_EQ(sample.getIBD(&sample.addLocus(), a, b), nullptr);
}

}  // namespace
