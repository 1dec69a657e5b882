/*
 * Minimises by moving a simplex until the spread of its vertex values falls below `ftol`. Each
 * pass ranks the stored values and lets `step` try moves of the highest vertex through `amotry`.
 */
#include "numeric/copt.h"

#include <iostream>

#include "numeric/error.h"

namespace {

/// Lets a minimum of 0 converge.
constexpr double kLeastScale = 1e-10;

}  // namespace

void COpt::optimise() {
    evaluateVertices();
    sumVertices();
    nEval = 0;
    while (true) {
        const Ranking ranking = rank([this](int i) { return value[i]; });
        if (ranking.spread(kLeastScale) < ftol) {
            moveToFront(ranking.lowest);
            return;
        }
        // Comes after the convergence test, so a run that converges just as the budget ends still
        // succeeds.
        if (nEval >= maxEval) error("CSimplex: Maximum Iterations exceeded.");
        // Booked ahead so that `showProgress` counts this step; the line after `step` corrects it
        // to the true cost.
        nEval += kUsualCost;
        if (verbose) showProgress();
        const int cost = step(ranking, value[ranking.highest],
                              [&](double factor) { return amotry(ranking.highest, factor); });
        nEval += cost - kUsualCost;
    }
}

double COpt::amotry(int ihi, double fac) {
    const double trialValue = evaluateTrial(ihi, fac);
    if (trialValue < value[ihi]) acceptTrial(ihi, trialValue);
    return trialValue;
}

void COpt::showProgress() const {
    std::cout << "\n-2LL = " << value[1] << " (" << nEval << " iter) : param = ";
    for (const double coordinate : simplex[1]) std::cout << '\t' << coordinate;
}
