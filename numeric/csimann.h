#pragma once

#include "numeric/simplex.h"

/// Simulated annealing on a simplex: thermal noise from CRandom makes the vertices look higher and
/// trial points lower than they are, so that some moves go uphill. The result is the lowest trial
/// point, not a vertex. Call `setStart` and `randomise`, then `optimise`.
class CSimAnn : public Simplex {
public:
    /// `bestValue` until a trial point is at least as low.
    static constexpr double kNoTrial = 9999999.0;

    explicit CSimAnn(CFunction_ABC* objective = nullptr, int dimensions = 3)
        : Simplex(objective, dimensions), bestPoint(dimensions) {}

    /// Runs `minimise` at each of `nTemp` falling temperatures. Resets `bestValue` first, but not
    /// `bestPoint`.
    void optimise();
    /// Moves the simplex at temperature `temp` until it converges or `iterLeft` is negative.
    void minimise();
    /// Tries vertex `ihi`, which looks `yhi` high, at `fac` times its distance from the opposite
    /// face. Returns how high the new point looks; if that is lower, keeps it and updates `yhi`.
    double amotsa(int ihi, double& yhi, double fac);
    [[nodiscard]] CVector getEstimates() const { return bestPoint; }
    /// Whether the last `optimise` tried any move; if not, it has no result.
    [[nodiscard]] bool triedAMove() const { return triedAMove_; }

    double startTemp = 10.0;
    double decline = 0.8;    ///< ratio of each temperature to the one before
    int iterPerTemp = 1000;  ///< evaluations at each temperature; the last step may overspend
    int nTemp = 20;

    double temp = 0.0;
    int iterLeft = 0;  ///< evaluations left at this temperature
    CVector bestPoint;
    double bestValue = kNoTrial;

private:
    /// An exponential draw with mean `temp`.
    double fluctuation() const;

    bool triedAMove_ = false;
};
