/*
 * Tests the parsing of command-line flags from a list of words. Each get_flag call looks for one
 * flag, stores its value through the pointer and takes the words it used off the list, so that
 * unrec can then report the first word nobody claimed. The results are 0 for an absent flag and
 * kBadFlag for a malformed one.
 */
#include "phasing/cline.h"

#include <gtest/gtest.h>

namespace phasing {
namespace {

TEST(Flags, ASwitchCanBeNegatedInTwoWays) {
    const std::pair<const char*, bool> cases[] = {{"-ss", true},     {"-ss+", true},
                                                  {"-ss-", false},   {"-noss", false},
                                                  {"-noss+", false}, {"-noss-", true}};
    for (const auto& [word, expected] : cases) {
        Words words{"-ss", word, "in"};  // the program's name is never a flag
        // Starting from the opposite value proves that the flag was written.
        bool value = !expected;
        EXPECT_EQ(get_flag(words, "ss", &value), 1) << word;
        EXPECT_EQ(value, expected) << word;
        EXPECT_EQ(unrec(words), "in");
    }
}

TEST(Flags, AValueIsAttachedOrTheNextWord) {
    const std::string long_name(300, 'x');
    Words words{"p",   "-i50",    "-k",   "-k7", "-to1e-4:x", "-sd", "12345678901234567",
                "-nf", long_name, "-f-.5"};
    int i = 0;
    double to = 0;
    long sd = 0;
    float f = 0;
    std::string nf;
    EXPECT_EQ(get_flag(words, "i", &i), 2);
    EXPECT_EQ(get_flag(words, "to", &to), 4);
    EXPECT_EQ(get_flag(words, "sd", &sd), 17);
    EXPECT_EQ(get_flag(words, "nf", &nf), 7);
    EXPECT_EQ(get_flag(words, "f", &f), 3);
    EXPECT_EQ(get_flag(words, "q", &i), 0);
    EXPECT_EQ(get_flag(words, "", &i), 0);
    // The word after -k starts with a dash, so it is not taken as a value. The bad -k is still
    // used up, which leaves -k7 for unrec.
    EXPECT_EQ(get_flag(words, "k", &i), kBadFlag);  // the first match counts
    EXPECT_EQ(std::tie(i, to, sd, f, nf),
              std::make_tuple(50, 1e-4, 12345678901234567L, -0.5F, long_name));
    EXPECT_EQ(unrec(words), "-k7");
}

TEST(Flags, AMalformedFlagLeavesItsSettingAlone) {
    const Words cases[] = {{"p", "-i"},     {"p", "-i", "-5"},   {"p", "-i", "", "5"},
                           {"p", "-noi5"},  {"p", "-input"},     {"p", "-i3000000000"},
                           {"p", "-tonan"}, {"p", "-to", "inf"}, {"p", "-ssx"}};
    // Each list is copied, because get_flag removes words from it.
    for (Words words : cases) {
        SCOPED_TRACE(testing::PrintToString(words));
        int i = 1;
        double to = 1;
        bool ss = false;
        // Only one of the three lookups can match in each list and the others return 0, so the sum
        // is the code of the bad one.
        EXPECT_EQ(
            get_flag(words, "i", &i) + get_flag(words, "to", &to) + get_flag(words, "ss", &ss),
            kBadFlag);
        EXPECT_TRUE(i == 1 && to == 1 && !ss);
    }
}

}  // namespace
}  // namespace phasing
