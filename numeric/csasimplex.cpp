/*
 * Alternates annealing and downhill passes that share one `start`. Each pass builds a new
 * minimiser, copies the settings into it and hands its result to `finishPass`. Since that moves
 * `start` only on an improvement, the next pass scatters around the point that last lowered
 * `best`.
 */
#include "numeric/csasimplex.h"

#include <iostream>

#include "numeric/copt.h"
#include "numeric/csimann.h"

void CSASimplex::minimise() {
    if (nParam < 1) {
        estimates.setCol(0);
        best = function->func(estimates);
        return;
    }
    for (int repeat = 0; repeat < nRepeat; ++repeat) {
        if (saCycle > 0) anneal();
        descend();
    }
}

void CSASimplex::anneal() {
    CSimAnn annealer(function, nParam);
    annealer.setStart(start);
    annealer.randomise(saScatter);
    annealer.ftol = saTol;
    annealer.iterPerTemp = saIter;
    annealer.decline = saDecline;
    annealer.startTemp = saTemp;
    annealer.nTemp = saCycle;
    annealer.verbose = verbose;
    annealer.optimise();
    // Without a move its best point is a placeholder, which must not displace the start.
    if (annealer.triedAMove()) finishPass("SA", annealer.bestPoint, annealer.bestValue);
}

void CSASimplex::descend() {
    COpt downhill(function, nParam);
    downhill.setStart(start);
    downhill.randomise(simplexScatter);
    downhill.ftol = simplexTol;
    downhill.maxEval = simplexMaxEval;
    downhill.verbose = verbose;
    downhill.optimise();
    finishPass("SIMPLEX", downhill.simplex[1], downhill.value[1]);
}

void CSASimplex::finishPass(const char* name, const CVector& point, double value) {
    // Strict, so a tie keeps the earlier point: if annealing ends at 12.5 and the simplex also at
    // 12.5, the annealed estimates stay.
    if (value < best) {
        best = value;
        estimates = point;
        start = point;
    }
    // Shows the result of this pass, even when it did not lower `best`.
    if (showSteps) {
        point.display();
        std::cout << '\t' << name << " step -2LL = " << value;
    }
}
