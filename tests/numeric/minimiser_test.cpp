/*
 * Checks three minimisers against scripted values and against functions with known minima. An
 * Objective supplies the values and records the points, so a test can compare the whole path of a
 * search and not just its end. COpt and CSimAnn are followed step by step, while CSASimplex runs
 * whole, with annealing first and a simplex search after it. CRandom is state shared by the tests,
 * so the seed must be set before a run whose draws matter.
 */
#include <climits>
#include <cmath>

#include "numeric/copt.h"
#include "numeric/crandom.h"
#include "numeric/csasimplex.h"
#include "numeric/csimann.h"
#include "tests/numeric/objective.h"
#include "tests/support/fatal.h"
#include "tests/support/printed.h"

namespace {

constexpr const char* kCapReached = "CSimplex: Maximum Iterations exceeded\\.";

double square(double x) {
    return x * x;
}

/// Lowest, at 100, where x[i] = i.
double bowl(const CVector& x) {
    double y = 100.0;
    for (int i = 1; i <= x.getCol(); ++i) y += i * square(x[i] - i);
    return y;
}

/// -2 ln L of a normal sample of 10 with mean 3 and variance 0.01; NaN at a negative variance.
double normalSample(const CVector& p) {
    return 10 * (std::log(p[2]) + (0.01 + square(p[1] - 3)) / p[2]);
}

/// Returns `values` one after another, wherever it is asked.
Objective scripted(std::vector<double> values) {
    // at() throws once the script runs out, so an evaluation beyond the listed ones fails the
    // test.
    return Objective([values, next = 0](const CVector&) mutable { return values.at(next++); });
}

// Seeds the generator afresh so that each run draws the same numbers. The result keeps pointing at
// `f`, which must outlive it.
CSASimplex minimiserOf(Objective& f, const CVector& start) {
    CRandom::srand(1);
    CSASimplex minimiser(&f);
    minimiser.nParam = start.getCol();
    minimiser.start = start;
    minimiser.simplexTol = 1e-12;
    return minimiser;
}

TEST(COpt, MakesEachKindOfMoveAsWorkedByHand) {
    Objective f = scripted({1, 2, 3, /* reflect */ 1.5, /* expand */ 0.5, 0.25,
                            /* contract */ 9, 1.25, /* shrink */ 9, 9, 0.25, 0.25});
    COpt opt(&f, 2);
    // The worst vertex (0,8) reflects through (4,0), the midpoint of the others, to (8,-8). Next
    // (8,0) reflects to (0,-8), a new lowest, and goes on to (-4,-12). Then (8,-8) fails at
    // (-12,-4) and contracts to (3,-7). When that vertex fails both ways, the other two move
    // halfway to (-4,-12), and all three values are 0.25.
    opt.simplex = {{0, 0}, {8, 0}, {0, 8}};
    opt.verbose = true;
    const std::string progress = printedBy([&] { opt.optimise(); });
    const std::vector<CVector> path = {{0, 0},   {8, 0},      {0, 8},    {8, -8},
                                       {0, -8},  {-4, -12},   {-12, -4}, {3, -7},
                                       {-7, -5}, {0.5, -6.5}, {-2, -6},  {-0.5, -9.5}};
    EXPECT_EQ(f.visited, path);
    // Twelve points are visited, but the three starting vertices are not counted.
    EXPECT_EQ(opt.nEval, 9);
    EXPECT_EQ(opt.getEstimates(), path.back());  // the last of equals
    EXPECT_EQ(progress,
              "\n-2LL = 1 (2 iter) : param = \t0\t0\n-2LL = 1 (3 iter) : param = \t0\t0"
              "\n-2LL = 1 (5 iter) : param = \t0\t0\n-2LL = 1 (7 iter) : param = \t0\t0");
}

TEST(COpt, ScattersEveryVertexRowByRow) {
    COpt opt(nullptr, 2);
    opt.setStart({5, -5, 99});
    CRandom::srand(1);
    opt.randomise(10);
    // The same seed replays the draws, and a braced list evaluates them from left to right, which
    // fixes the order as coordinate by coordinate within a vertex.
    CRandom::srand(1);
    for (const CVector& vertex : opt.simplex) {
        EXPECT_EQ(vertex,
                  (CVector{5 + (CRandom::rand() - 0.5) / 10, -5 + (CRandom::rand() - 0.5) / 10}));
    }
}

TEST(CSimAnn, AcceptsAnUphillMoveWithinItsThermalNoise) {
    // The first draw from seed 1 gives a fluctuation of -10 ln 0.416 = 8.77.
    for (const double trial : {10.7, 10.8}) {
        // The noise is taken off the trial: 10.7 - 8.77 = 1.93 beats 2, but 10.8 - 8.77 = 2.03
        // does not. On acceptance yhi takes the noisy height, while `value` keeps the plain 10.7.
        Objective f = scripted({trial});
        CSimAnn annealer(&f, 1);
        annealer.value = {1, 2};
        annealer.temp = 10;
        CRandom::srand(1);
        double yhi = 2;
        const double height = annealer.amotsa(2, yhi, -1);
        EXPECT_NEAR(height, trial - 8.77, 0.005);
        EXPECT_EQ(yhi, std::min(height, 2.0));
        EXPECT_EQ(annealer.value[2], trial == 10.7 ? trial : 2);
    }
}

TEST(CSimAnn, CoolsOnItsBudgetAndRemembersTheBestTrial) {
    // The values lie too far apart for the noise to matter.
    Objective f = scripted({1000, 2000, /* expand */ 500, 700, /* contract */ 3000, 800});
    CSimAnn annealer(&f, 1);
    annealer.simplex = {{0}, {4}};
    annealer.startTemp = 5;
    annealer.decline = 0.6;
    annealer.nTemp = 2;
    // A budget of 0 still allows one step of two evaluations at each temperature, which leaves
    // iter at -2. At 5, vertex 4 reflects to -4 (500) and the expansion to -8 (700) is refused. At
    // 5 * 0.6 = 3, vertex 0 tries -8 (3000) and contracts to -2 (800), so -4 stays the best.
    annealer.iterPerTemp = 0;
    annealer.verbose = true;
    CRandom::srand(1);
    EXPECT_EQ(printedBy([&] { annealer.optimise(); }),
              "\nSimulated annealing temperature = 5\n"
              "\nYB=500\tYTRY=500\titer=-2\nYB=500\tYTRY=700\titer=-2"
              "\nSimulated annealing temperature = 3\n"
              "\nYB=500\tYTRY=3000\titer=-2\nYB=500\tYTRY=800\titer=-2");
    EXPECT_EQ(annealer.getEstimates(), CVector{-4});
}

TEST(CSASimplex, FindsKnownMinimaWithAndWithoutAnnealing) {
    const struct {
        Objective::Formula formula;
        CVector start;
        CVector minimum;
    } cases[] = {
        {bowl, CVector(1), {1}},
        {bowl, CVector(6), {1, 2, 3, 4, 5, 6}},
        {[](const CVector& x) { return 100 * square(x[2] - square(x[1])) + square(1 - x[1]); },
         {-1.2, 1},
         {1, 1}},
        {normalSample, {3, 1}, {3, 0.01}},
        {normalSample, {3, 0.01}, {3, 0.01}},  // a vertex starts where the objective is NaN
    };
    for (const auto& c : cases) {
        for (const int temperatures : {0, 10}) {
            Objective f(c.formula);
            CSASimplex minimiser = minimiserOf(f, c.start);
            minimiser.saCycle = temperatures;
            minimiser.minimise();
            EXPECT_EQ(minimiser.best, c.formula(minimiser.estimates));
            // Values within 1e-10 put the point within some 1e-5.
            for (const double off : minimiser.estimates - c.minimum) EXPECT_NEAR(off, 0, 1e-4);
        }
    }
}

TEST(CSASimplex, KeepsItsStartWhenTheAnnealingMakesNoMove) {
    for (const auto& [temperatures, budget] : {std::pair{0, 100}, {-1, 100}, {5, INT_MIN}}) {
        // The start, 49, has the value 2 and lies on the slope down to 1 at 50. Zeros handed on in
        // place of the start would settle in the other well, at 0.
        Objective twoWells(
            [](const CVector& x) { return std::min(2 + square(x[1]), 1 + square(x[1] - 50)); });
        CSASimplex minimiser = minimiserOf(twoWells, {49});
        minimiser.saCycle = temperatures;
        minimiser.saIter = budget;
        minimiser.minimise();
        EXPECT_NEAR(minimiser.estimates[1], 50, 1e-4);
    }
}

TEST(CSASimplex, EvaluatesOnceWhenThereAreNoParameters) {
    // For an empty point bowl returns its bare 100, and a simplex in no dimensions has a single
    // vertex.
    Objective f(bowl);
    CSASimplex minimiser = minimiserOf(f, CVector(0));
    minimiser.minimise();
    EXPECT_EQ(minimiser.best, 100);
    EXPECT_EQ(minimiser.estimates.getCol(), 0);
    EXPECT_EQ(f.visited.size(), 1U);
}

TEST(CSASimplex, ShowsEveryPassAndAdoptsOnlyALowerOne) {
    // With one parameter an annealing pass takes two vertices and one step of two values, and a
    // simplex pass stops at its two equal vertices. The 1 at visited[3] stays the estimate: 2 and
    // 3 are higher, and the last pass only equals it.
    Objective f = scripted({9, 9, 1, 1, /* simplex */ 2, 2, /* again */ 9, 9, 3, 3, 1, 1});
    CSASimplex minimiser = minimiserOf(f, {0});
    minimiser.nRepeat = 2;
    minimiser.saCycle = 1;
    minimiser.saIter = 0;
    minimiser.showSteps = true;
    EXPECT_THAT(printedBy([&] { minimiser.minimise(); }),
                testing::MatchesRegex("\n\\[ \\S+ ]\tSA step -2LL = 1"
                                      "\n\\[ \\S+ ]\tSIMPLEX step -2LL = 2"
                                      "\n\\[ \\S+ ]\tSA step -2LL = 3"
                                      "\n\\[ \\S+ ]\tSIMPLEX step -2LL = 1"));
    EXPECT_EQ(minimiser.estimates, f.visited[3]);
    EXPECT_EQ(minimiser.start, minimiser.estimates);
}

TEST(CSASimplex, StillFindsTheMinimumUnderSenselessAnnealingSettings) {
    for (const auto setting : {&CSASimplex::saTemp, &CSASimplex::saDecline, &CSASimplex::saTol}) {
        // NAN and INFINITY are float constants, so double{} is needed to give the list a single
        // type.
        for (const double senseless : {0.0, -5.0, double{NAN}, double{INFINITY}}) {
            Objective f(bowl);
            CSASimplex minimiser = minimiserOf(f, CVector(3));
            minimiser.*setting = senseless;
            minimiser.minimise();
            EXPECT_NEAR(minimiser.best, 100, 1e-8) << senseless;  // a hundred times the tolerance
        }
    }
}

TEST(CSASimplex, StopsAtTheCapWhenItCannotConverge) {
    const auto expectCap = [](const Objective::Formula& formula, double tolerance, int cap) {
        Objective f(formula);
        CSASimplex minimiser = minimiserOf(f, CVector(3));
        minimiser.simplexTol = tolerance;
        minimiser.simplexMaxEval = cap;
        expectFatal([&] { minimiser.minimise(); }, kCapReached);
    };
    for (const double tolerance : {0.0, -1.0, double{NAN}}) expectCap(bowl, tolerance, 2000);
    for (const int cap : {0, INT_MIN}) expectCap(bowl, 1e-8, cap);
    // The difference of two equal infinities is NaN, which is below no tolerance, so flat infinite
    // values must not pass for convergence.
    for (const double y : {NAN, INFINITY, -INFINITY}) {
        expectCap([y](const CVector&) { return y; }, 1e-8, 2000);
    }
}

}  // namespace
