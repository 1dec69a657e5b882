/*
 * Checks the helpers for arguments, unused file names, file checks and Gray codes. The file tests
 * work in a Sandbox and set the seed first, since uniqname draws its candidates from CRandom.
 */
#include "pedigree/misc.h"

#include "numeric/crandom.h"
#include "tests/support/fatal.h"
#include "tools/sandbox.h"

namespace {

TEST(Arguments, MatchWholeWordsAndTakeTheWordAfterTheFirstMatch) {
    const char* words[] = {"prog", "--perm", "--file", "x", "--out=y", "--file", "z"};
    const CArgs args(std::size(words), words);
    // The next word is taken even when it looks like an option itself; after the last word there
    // is none, so the value is empty.
    EXPECT_EQ(args.value("--perm"), "--file");
    EXPECT_EQ(args.value("--file"), "x");
    EXPECT_EQ(args.value("z"), "");
    EXPECT_EQ(args.value("--out"), "");
    EXPECT_TRUE(args.find("prog"));
    EXPECT_FALSE(args.find("--out"));
    EXPECT_FALSE(args.find("--FILE"));
}

TEST(Uniqname, GivesRunsWithOneSeedDifferentNames) {
    const Sandbox box;
    // Each call creates its file, so the next one, given the same draws, finds t4159 taken and
    // moves on to t919.
    for (const char* expected : {"t4159", "t919", "t7563"}) {
        CRandom::srand(0);
        EXPECT_EQ(uniqname(box.path("t")), box.path(expected));
    }
    EXPECT_THAT(box.files(), testing::ElementsAre("t4159", "t7563", "t919"));
}

TEST(Uniqname, FindsANameWhenEveryShortOneIsTaken) {
    const Sandbox box;
    // With 0 to 9998 taken, the result must be longer than any four-digit name.
    for (int i = 0; i < 9999; ++i) box.write(int2str(i), "");
    CRandom::srand(1);
    EXPECT_GT(uniqname(box.path("")).size(), box.path("9999").size());
}

TEST(Files, ThatCannotBeCreatedOrFoundStopTheRun) {
    const Sandbox box;
    CRandom::srand(1);
    expectFatal([&] { return uniqname(box.path("absent/t")); }, "Cannot create.*absent/t");
    expectFatal([] { checkFileExists("absent.dat"); }, R"(No file \[ absent.dat \] exists\.)");
}

TEST(Graycode, ChangesOneBitAtATimeAndInverts) {
    const unsigned long codes[] = {0, 1, 3, 2, 6, 7, 5, 4};
    for (unsigned long k = 0; k < 8; ++k) EXPECT_EQ(graycode(k, 3), codes[k]);
    for (const unsigned long k : {0UL, 5UL, 0x12345678UL, 0x80000000UL, 0xffffffffUL}) {
        // A second argument of 0 encodes and -1 decodes.
        EXPECT_EQ(graycode(graycode(k, 0), -1), k);
    }
}

}  // namespace
