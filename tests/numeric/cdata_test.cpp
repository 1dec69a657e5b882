/*
 * Feeds text to the table importer and compares the values, names and written output with
 * literals. Most tests go through imported(), which parses a string, and written(), which returns
 * the contents of a real file; the file and failure tests call the table directly. The name
 * table.txt given in imported() comes back in the expected error text. Rows and columns count from
 * 1.
 */
#include "numeric/cdata.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/fatal.h"
#include "tests/support/printed.h"
#include "tools/sandbox.h"

namespace {

// The table is taken by value, so the caller's delimiters, line ends and header flag apply while
// the caller's own object stays as it was and can be reused.
CData imported(const std::string& text, CData table = {}) {
    std::istringstream in(text);
    table.import(in, "table.txt");
    return table;
}

CData withHeader() {
    CData table;
    table.header = true;
    return table;
}

// The arguments are first row, first column, last row, last column, both ends included.
CMatrix valuesOf(const CData& table) {
    return table.extractMatrix(1, 1, table.getInd(), table.getVar());
}

std::string written(const CData& table) {
    const Sandbox box;
    // The file already holds longer text, so a write that failed to truncate would leave a tail in
    // the returned string.
    box.write("out", "older and longer contents, all of which must go");
    table.write(box.path("out"));
    return box.read("out");
}

TEST(CData, ReadsWordsBetweenAnyRunOfDelimitersAndSkipsBlankLines) {
    for (const char* text : {"1 2 3\n4,5,6\n", "1 2 3\n\n4\t5\t6", " 1,,2 ,3 \n , \n\t4 5 6,\n\n",
                             "1 2 3 \r\n\r\n4 5 6\r\n"}) {
        // Starting from 5 rows and 1 column shows that an import replaces the old shape too.
        EXPECT_EQ(valuesOf(imported(text, CData(5, 1))), (CMatrix{{1, 2, 3}, {4, 5, 6}})) << text;
    }
    CData custom;
    custom.delimiters = ";";
    custom.lineEnds = "/";
    // The comma no longer separates, so "1,5" is one word, and its number stops at the comma,
    // giving 1.
    EXPECT_EQ(valuesOf(imported("1,5;2/3; 4", custom)), (CMatrix{{1, 2}, {3, 4}}));
}

TEST(CData, ReadsEachWordAsAtofDoes) {
    for (const char* word : {"007", "-3", "+4", "4294967296", "0.1", ".5", "-2.5e-7", "1e", "12abc",
                             "abc", "-", "0x1A", "1e999", "1e-999", "5e-324", "-inf", "\xff"}) {
        EXPECT_EQ(imported(word)[1][1], std::atof(word)) << word;
    }
}

TEST(CData, TakesNamesFromTheHeaderLine) {
    const CData table = imported("id\tfreq\r\n1\t0.25\r\n", withHeader());
    EXPECT_EQ(table.varName, (StringArray{"id", "freq"}));
    EXPECT_EQ(valuesOf(table), (CMatrix{{1, 0.25}}));
    for (const char* text : {"id freq\n", ""}) {
        // The starting table already has a row and names, so the zero sum shows that both are
        // cleared when no data line follows.
        const CData empty = imported(text, table);
        EXPECT_EQ(empty.getInd() + empty.getVar() + empty.varName.size(), 0);
    }
}

TEST(CData, ReportsEveryChangeOfLineLengthAndStops) {
    const std::string fatal = "Error detected! : table.txt contains unequal lines.\n$";
    // Each line is compared with the one before it: the fourth matches the third, so there is one
    // ERROR, while 2, 1, 2 words give two.
    expectFatal([] { imported("1 2 3\n1 2 3\n1 2\n1 2\n"); }, "^\nERROR\n" + fatal);
    expectFatal([] { imported("1 2\n1\n1 2"); }, "^\nERROR\n\nERROR\n" + fatal);
    expectFatal([] { imported("a\n1 2\n", withHeader()); }, "^\nERROR\n" + fatal);
}

TEST(CData, ImportsALongFileWholeAndAMissingOneAsEmpty) {
    constexpr int kLines = 30000;
    std::string text;
    for (int i = 1; i <= kLines; ++i) text += std::to_string(i) + " 1\r\n";
    const Sandbox box;
    box.write("long", text);
    CMatrix m;
    m.import(box.path("long"));
    // The sum, 450015000, and its partial sums are whole numbers that a double holds exactly, so
    // equality is fair.
    EXPECT_EQ(m.sumCol(1), kLines * (kLines + 1.0) / 2);
    EXPECT_EQ(m.sumCol(2), kLines);

    CData table(2, 2);
    table.import(box.path("absent"));
    EXPECT_EQ(table.getInd(), 0);
    expectFatal([&] { m.import(box.path("absent")); }, "Matrix not properly specified");
    expectFatal([&] { table.import(box.path(".")); }, "Cannot read ");
}

TEST(CData, HonoursTheFlagsOnlyWhereItSaysSo) {
    CData table = imported("a b\n1 2\n3 4\n5 6\n", withHeader());
    // Nothing is included after an import, so each row leaves only its line end, while the names
    // are printed regardless.
    EXPECT_EQ(written(table), "\ta\tb\n\n\n\n");
    table.include_all();
    table.include_all_var();
    table.exclude(2);
    table.exclude_var(1);
    EXPECT_EQ(written(table), "\ta\tb\n\t2\n\n\t6\n");
    // Only the row flags count here: row 2 is skipped, yet the excluded variable 1 is still
    // returned.
    EXPECT_EQ(table.extractVarIf(1), (CVector{1, 5}));
    EXPECT_EQ(table.extractVar(1), (CVector{1, 3, 5}));
    EXPECT_EQ(table.extractInd(2), (CVector{3, 4}));
    EXPECT_EQ(table.extractMatrix(2, 2, 3, 2), (CMatrix{{4}, {6}}));
    // The added row is zero and starts excluded, hence its X.
    table.setInd(4);
    EXPECT_EQ(printedBy([&] { table.display(); }),
              "\tF\ta\tb\nInd 1\t\t1\t2\nInd 2\tX\t3\t4\nInd 3\t\t5\t6\nInd 4\tX\t0\t0\n");
    table.exclude_all();
    table.exclude_all_var();
    table.include(2);
    table.include_var(1);
    EXPECT_EQ(written(table), "\ta\tb\n\n\t3\n\n\n");
}

TEST(CData, WritesSixSignificantDigits) {
    CData table(1, 9);
    table[1] = {0, 0.5, 999999, 1e6, 1e-4, 1e-5, -3, -1.23456789e-300, INFINITY};
    table.include_all();
    table.include_all_var();
    EXPECT_EQ(written(table), "\t0\t0.5\t999999\t1e+06\t0.0001\t1e-05\t-3\t-1.23457e-300\tinf\n");
}

TEST(CData, StopsWhenItsOutputCannotBeWritten) {
    const Sandbox box;
    const CData table(2, 2);
    expectFatal([&] { table.write(box.path("no/folder")); }, "Cannot write .*no/folder");
    // On Linux this device can be opened but refuses the data, so the error appears later than
    // with a missing folder.
    if (std::filesystem::exists("/dev/full")) {
        expectFatal([&] { table.write("/dev/full"); }, "Cannot write /dev/full");
    }
}

}  // namespace
