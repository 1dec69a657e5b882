/*
 * Tests two root searches that do not call the function themselves: they return with status 1 and
 * a point in x, and expect its value in fx at the next call. Status 0 starts a search and also
 * marks success, and -1 marks failure. The limits and tolerances are set beforehand, by dstinv for
 * dinvr and by dstzr for dzror, so the setup call must precede the loop.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "numeric/distributions.h"

namespace {

using Function = std::function<double(double)>;

/// The caller's side of a search.
struct Dialogue {
    int status = 0;
    double x = 0;
    double fx = 0;
    double xlo = 0;
    double xhi = 0;
    // 7 is neither true nor false, so a flag that the search leaves unset fails its comparison.
    unsigned long left = 7;
    unsigned long high = 7;
    std::vector<double> asked;

    bool answer(const Function& f) {
        if (status != 1) return false;
        asked.push_back(x);
        fx = f(x);
        return true;
    }
};

Dialogue searchFrom(double start, const Function& f) {
    // These are the limits, the absolute and relative first step, the step multiplier and the two
    // tolerances. From 5 the first step is max(0.5, 0.5 * 5) = 2.5, then come 12.5 and 62.5, which
    // lead to 7.5, 20 and 82.5.
    double plan[] = {0, 100, 0.5, 0.5, 5, 1e-50, 1e-8};
    dstinv(plan, plan + 1, plan + 2, plan + 3, plan + 4, plan + 5, plan + 6);
    Dialogue d;
    d.x = start;
    do {
        dinvr(&d.status, &d.x, &d.fx, &d.left, &d.high);
    } while (d.answer(f));
    return d;
}

Dialogue findZero(const Function& f, double tolerance = 1e-8) {
    double low = 0;
    double high = 100;
    double absolute = 0;
    dstzr(&low, &high, &absolute, &tolerance);
    Dialogue d;
    do {
        dzror(&d.status, &d.x, &d.fx, &d.xlo, &d.xhi, &d.left, &d.high);
    } while (d.answer(f));
    return d;
}

TEST(Search, LooksAtTheEndsThenWalksInGrowingSteps) {
    Dialogue up = searchFrom(5, [](double x) { return x * x - 900; });
    EXPECT_EQ(up.status, 0);
    EXPECT_NEAR(up.x, 30, 30e-8);
    EXPECT_LT(up.asked.size(), 20U) << "bisection alone would ask 36 times";
    up.asked.resize(8);
    EXPECT_THAT(up.asked, testing::ElementsAre(0, 100, 5, 7.5, 20, 82.5, 20, 82.5));

    // On the way down the second step, 12.5, would pass the lower limit and is cut short at 0.
    Dialogue down = searchFrom(5, [](double x) { return 1 - x * x; });
    EXPECT_NEAR(down.x, 1, 1e-8);
    down.asked.resize(5);
    EXPECT_THAT(down.asked, testing::ElementsAre(0, 100, 5, 2.5, 0));
}

TEST(Search, SaysOnWhichSideAMissingZeroLies) {
    // `left` says that the zero lies below the range, and `high` that the function is positive
    // there: x + 1 sets both.
    const struct {
        double slope, zero;
        bool left, high;
    } cases[] = {
        {1, -1, true, true}, {1, 101, false, false}, {-1, -1, true, false}, {-1, 101, false, true}};
    for (const auto& c : cases) {
        const auto f = [&](double x) { return c.slope * (x - c.zero); };
        for (const Dialogue& d : {searchFrom(5, f), findZero(f)}) {
            EXPECT_EQ(d.status, -1);
            EXPECT_EQ(d.left, c.left);
            EXPECT_EQ(d.high, c.high);
        }
    }
}

TEST(Search, EnclosesTheZeroOfAwkwardFunctions) {
    const Function cases[] = {
        [](double x) { return 1e-250 * (x * x - 2); },  // the product of two values underflows
        [](double x) { return std::pow(x * x - 2, 9); },
        [](double x) { return x * x < 2 ? 1 : -1; },
    };
    for (const Function& f : cases) {
        const Dialogue d = findZero(f);
        EXPECT_EQ(d.status, 0);
        // The tolerance is relative, so near 1.414 it allows a width of about 1.414e-8.
        EXPECT_LE(std::abs(d.xlo - d.xhi), 1.5e-8);
        EXPECT_LE((d.xlo - std::sqrt(2)) * (d.xhi - std::sqrt(2)), 0);
    }
}

TEST(Search, EndsEvenWithAToleranceThatCannotBeMet) {
    EXPECT_DOUBLE_EQ(findZero([](double x) { return x * x - 2; }, 0).xlo, std::sqrt(2));
}

TEST(Search, StopsTheProgramForAStartOutsideTheRange) {
    EXPECT_EXIT(searchFrom(101, [](double x) { return x; }), testing::ExitedWithCode(1),
                "^ SMALL, X, BIG not monotone in INVR\n$");
}

}  // namespace
