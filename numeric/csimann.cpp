/*
 * Anneals by cooling one simplex through `nTemp` temperatures, each with a fresh budget of
 * evaluations. The noise sways only comparisons: accepted vertices and `bestValue` are stored
 * without it.
 */
#include "numeric/csimann.h"

#include <cmath>
#include <iostream>

#include "numeric/crandom.h"

double CSimAnn::fluctuation() const {
    // The draw lies strictly between 0 and 1, so the logarithm is finite and negative. At `temp`
    // 10 a draw of 0.5 gives about 6.9.
    return -temp * std::log(CRandom::rand());
}

void CSimAnn::optimise() {
    evaluateVertices();
    bestValue = kNoTrial;
    triedAMove_ = false;
    temp = startTemp;
    for (int cycle = 0; cycle < nTemp; ++cycle) {
        if (verbose) std::cout << "\nSimulated annealing temperature = " << temp << '\n';
        iterLeft = iterPerTemp;
        minimise();
        temp *= decline;
    }
}

void CSimAnn::minimise() {
    sumVertices();
    while (true) {
        const Ranking ranking = rank([this](int i) { return value[i] + fluctuation(); });
        if (ranking.spread(0.0) < ftol || iterLeft < 0) {
            moveToFront(ranking.lowest);
            return;
        }
        iterLeft -= kUsualCost;
        double high = ranking.high;
        const int cost = step(ranking, high,
                              [&](double factor) { return amotsa(ranking.highest, high, factor); });
        iterLeft -= cost - kUsualCost;
    }
}

double CSimAnn::amotsa(int ihi, double& yhi, double fac) {
    const double trialValue = evaluateTrial(ihi, fac);
    triedAMove_ = true;
    // Judged without noise and before acceptance, so a low point is remembered even if the simplex
    // later leaves it.
    if (trialValue <= bestValue) {
        bestPoint = pTry;
        bestValue = trialValue;
    }
    if (verbose) {
        std::cout << "\nYB=" << bestValue << "\tYTRY=" << trialValue << "\titer=" << iterLeft;
    }
    // A trial value of 12 with a fluctuation of 3 looks 9 high and replaces a vertex that looks 10
    // high, yet is stored as 12.
    const double height = trialValue - fluctuation();
    if (height < yhi) {
        acceptTrial(ihi, trialValue);
        yhi = height;
    }
    return height;
}
