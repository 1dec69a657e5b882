// Compares the distribution routines with the values that reference/generate.py makes with mpmath.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "numeric/distributions.h"

namespace {

using Values = std::vector<double>;
using Routine = std::function<Values(Values)>;

// Expands to routine(&v.at(0), &v.at(1), ...), one address per parameter. A row with too few
// arguments makes at() throw instead of letting the routine read past the end.
template <std::size_t... I>
auto callWith(auto routine, Values& v, std::index_sequence<I...> /*positions*/) {
    return routine(&v.at(I)...);
}

/// A function of doubles by address.
template <class... Doubles>
Routine valueOf(double (*routine)(Doubles...)) {
    // Takes the values by copy, since the routine receives addresses and may write through them.
    return [=](Values v) -> Values {
        return {callWith(routine, v, std::index_sequence_for<Doubles...>())};
    };
}

/// A routine whose last two arguments receive the tails.
template <class... Doubles>
Routine tailsOf(void (*routine)(Doubles...)) {
    return [=](Values v) {
        // Appends zeros for the two results: for cumnor a row with x alone becomes {x, 0, 0}, and
        // the last two elements come back as the tails.
        v.resize(sizeof...(Doubles));
        callWith(routine, v, std::index_sequence_for<Doubles...>());
        return Values(v.end() - 2, v.end());
    };
}

// Arguments to pass by address.
int zero = 0;
int one = 1;
// Fixed first argument of esum. The table rows do not carry it, so their reference values must
// already include it; the same goes for plus800 and brcmp1.
int minus800 = -800;
int plus800 = 800;
// Far below the tolerances of 1e-12 and 1e-11, so that stopping a series early does not use them
// up.
double eps = 1e-15;

/// A function of (a, b, x or lambda, eps).
Routine seriesOf(double (*routine)(double*, double*, double*, double*)) {
    return [=](Values v) -> Values { return {routine(&v.at(0), &v.at(1), &v.at(2), &eps)}; };
}

/// A function of (a, b, x, y, further arguments), where the table gives no y.
Routine withComplement(double (*routine)(double* a, double* b, double* x, double* y, double n)) {
    return [=](Values v) -> Values {
        // For x from 1/2 to 1 this subtraction is exact; for smaller x it may round.
        double y = 1 - v.at(2);
        // The last value is n for bup. In rows without an n it is x again, which the other
        // wrappers ignore.
        return {routine(&v[0], &v[1], &v[2], &y, v.back())};
    };
}

double grat1Upper(double* a, double* x) {
    // grat1 takes this factor as an input, so it has to be computed first.
    double r = rcomp(a, x);
    double p = 0;
    double q = 0;
    grat1(a, x, &r, &p, &q, &eps);
    return q;
}

double bfracAt(double* a, double* b, double* x, double* y, double /*n*/) {
    // This is the distance of x from the mean, scaled by a + b: for a = 2, b = 3 and x = 0.25 it
    // is 2 - 1.25 = 0.75.
    double lambda = *a - (*a + *b) * *x;
    return bfrac(a, b, x, y, &lambda, &eps);
}

double onePlusBgrat(double* a, double* b, double* x, double* y, double /*n*/) {
    // bgrat adds its result to w, so the table holds 1 plus that result.
    double w = 1;
    int failure = 1;
    bgrat(a, b, x, y, &w, &eps, &failure);
    // A failure returns 0, whose relative error is 1 and so exceeds every tolerance. Starting the
    // flag at 1 means that bgrat must clear it to pass.
    return failure == 0 ? w : 0;
}

double bupBy(double* a, double* b, double* x, double* y, double n) {
    // The table stores every argument as a double, but the routine wants a count of steps.
    int steps = static_cast<int>(n);
    return bup(a, b, x, y, &steps, &eps);
}

// The keys are the second word of each table line. The plus before a lambda turns it into a
// function pointer, because the templates cannot deduce their parameter types from a lambda
// itself. One routine may appear under two names, as erfc1 does for its two modes.
const std::map<std::string, Routine> kRoutines = {
    {"cumnor", tailsOf(cumnor)},
    {"cumchi", tailsOf(cumchi)},
    {"cumchn", tailsOf(cumchn)},
    {"cumpoi", tailsOf(cumpoi)},
    {"cumbet", tailsOf(cumbet)},
    {"cumbin", tailsOf(cumbin)},
    {"cumnbn", tailsOf(cumnbn)},
    {"cumf", tailsOf(cumf)},
    {"cumfnc", tailsOf(cumfnc)},
    {"cumt", tailsOf(cumt)},
    {"gratio",
     tailsOf(+[](double* a, double* x, double* p, double* q) { gratio(a, x, p, q, &zero); })},
    {"dinvnr", valueOf(+[](double* p) {
         double q = 1 - *p;
         return dinvnr(p, &q);
     })},
    {"erf1", valueOf(erf1)},
    {"erfc1", valueOf(+[](double* x) { return erfc1(&zero, x); })},
    {"erfc1-scaled", valueOf(+[](double* x) { return erfc1(&one, x); })},
    {"gam1", valueOf(gam1)},
    {"rexp", valueOf(rexp)},
    {"rlog", valueOf(rlog)},
    {"Xgamm", valueOf(Xgamm)},
    {"alngam", valueOf(alngam)},
    {"dexpm1", valueOf(dexpm1)},
    {"alnrel", valueOf(alnrel)},
    {"dln1px", valueOf(dln1px)},
    {"dln1mx", valueOf(dln1mx)},
    {"rlog1", valueOf(rlog1)},
    {"gamln", valueOf(gamln)},
    {"dlngam", valueOf(dlngam)},
    {"gamln1", valueOf(gamln1)},
    {"gsumln", valueOf(gsumln)},
    {"algdiv", valueOf(algdiv)},
    {"betaln", valueOf(betaln)},
    {"dlnbet", valueOf(dlnbet)},
    {"dstrem", valueOf(dstrem)},
    {"bcorr", valueOf(bcorr)},
    {"dbetrm", valueOf(dbetrm)},
    {"psi", valueOf(psi)},
    {"dlanor", valueOf(dlanor)},
    {"rcomp", valueOf(rcomp)},
    {"bpser", seriesOf(bpser)},
    {"apser", seriesOf(apser)},
    {"fpser", seriesOf(fpser)},
    {"basym", seriesOf(basym)},
    {"esum", valueOf(+[](double* x) { return esum(&minus800, x); })},
    {"grat1", valueOf(grat1Upper)},
    {"bfrac", withComplement(bfracAt)},
    {"bgrat", withComplement(onePlusBgrat)},
    {"bup", withComplement(bupBy)},
    {"brcomp",
     withComplement([](auto a, auto b, auto x, auto y, double) { return brcomp(a, b, x, y); })},
    {"brcmp1", withComplement([](auto a, auto b, auto x, auto y, double) {
         return brcmp1(&plus800, a, b, x, y);
     })},
};

/// The accuracy promised in docs/accuracy.md. A tail of 1e-290 is e^-668, so each rounding of its
/// exponent already costs 1e-13.
double toleranceFor(const std::string& group) {
    // Groups match by their exact text; any other name gets the wider tolerance.
    for (const char* tight : {"normal", "chi-square", "gamma"}) {
        if (group == tight) return 1e-12;
    }
    return 1e-11;
}

// One line of the table, such as "normal cumnor 0 = 0.5 0.5": group, routine, arguments, an equals
// sign and the expected results.
struct Row {
    std::string group;
    std::string routine;
    Values arguments;
    Values expected;
};

Row parse(const std::string& line) {
    Row row;
    std::istringstream words(line);
    words >> row.group >> row.routine;
    // Points at the list being filled and moves on to the expected values at the equals sign.
    Values* values = &row.arguments;
    for (std::string word; words >> word;) {
        if (word == "=") {
            values = &row.expected;
        } else {
            values->push_back(std::stod(word));
        }
    }
    return row;
}

TEST(DistributionAccuracy, AgreesWithTheReferenceValues) {
    // The environment variable can name another table, which then replaces the one in the source
    // tree.
    const char* sweep = std::getenv("REFERENCE_VALUES");
    std::ifstream table(sweep != nullptr ? sweep
                                         : SOURCE_DIR "/tests/numeric/reference/values.txt");
    std::map<std::string, double> worst;
    std::set<std::string> tested;
    for (std::string line; std::getline(table, line);) {
        const Row row = parse(line);
        // A name that is not in the map throws, so a misspelt row cannot be passed over.
        const Values results = kRoutines.at(row.routine)(row.arguments);
        // Stops here on a mismatch, because the loop below indexes both lists by the size of one.
        ASSERT_EQ(results.size(), row.expected.size()) << line;
        for (std::size_t i = 0; i < results.size(); ++i) {
            // The error is relative, so an expected value of 0 can never pass: the division gives
            // infinity or NaN, and both fail the comparison.
            const double error = std::abs(results[i] / row.expected[i] - 1);
            EXPECT_LE(error, toleranceFor(row.group)) << line;
            worst[row.group] = std::max(worst[row.group], error);
        }
        tested.insert(row.routine);
    }
    // Each routine needs at least one row. This also catches a table that could not be opened, for
    // which the loop never runs.
    EXPECT_EQ(tested.size(), kRoutines.size());
    // Shows how much of the tolerance each group uses, even when the test passes.
    for (const auto& [group, error] : worst) std::cout << group << '\t' << error << '\n';
}

}  // namespace
