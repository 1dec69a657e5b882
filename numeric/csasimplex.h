#pragma once

#include "numeric/cfunction.h"
#include "numeric/cmatrix.h"

/// The minimiser of the model fits: simulated annealing (CSimAnn) to find the basin, then a
/// downhill simplex (COpt) to find its floor. Set `nParam`, `start` and any settings, call
/// `minimise`, and read `best` and `estimates`.
class CSASimplex {
public:
    /// `best` until a pass ends lower.
    static constexpr double kNoResult = 99999999.0;

    explicit CSASimplex(CFunction_ABC* objective) : function(objective) {}

    /// Makes `nRepeat` rounds of both passes, each from a fresh scatter around `start`; a pass that
    /// ends below `best` sets `best`, `estimates` and `start`. A second call goes on from there.
    /// With no parameters, evaluates the objective once and leaves `estimates` empty.
    ///
    /// A simplex that has gone flat can pass for converged well above the minimum, in a few runs of
    /// a hundred with eight parameters. Each further round makes that far rarer.
    ///
    /// A simplex pass that reaches `simplexMaxEval` is fatal. A `best` of CSimAnn::kNoTrial or
    /// `kNoResult` is not a value of the objective: nothing lower was found, and with `kNoResult`
    /// `estimates` is still two zeros, whatever `nParam` is.
    void minimise();

    CFunction_ABC* function;  ///< not owned
    int nParam = 2;
    CVector start;
    int nRepeat = 1;
    bool verbose = false;    ///< report every move on standard output
    bool showSteps = false;  ///< report the result of every pass on standard output

    int saScatter = 10;  ///< the annealing starts within 0.5 / saScatter of `start`
    double saTol = 1e-6;
    int saIter = 100;  ///< evaluations at each temperature
    double saTemp = 10.0;
    int saCycle = 10;  ///< number of temperatures; 0 leaves the annealing out
    double saDecline = 0.8;

    int simplexScatter = 10;  ///< the simplex starts within 0.5 / simplexScatter of `start`
    double simplexTol = 1e-6;
    int simplexMaxEval = 20000;

    double best = kNoResult;
    CVector estimates;

private:
    void anneal();
    void descend();
    void finishPass(const char* name, const CVector& point, double value);
};
