#pragma once

#include <algorithm>
#include <cmath>

#include "numeric/cfunction.h"
#include "numeric/cmatrix.h"

/// The simplex of Nelder and Mead (1965) with its moves, as COpt and CSimAnn share it. They differ
/// in how high a point looks: to COpt as high as its value, to CSimAnn that plus thermal noise.
///
/// A point where the objective is NaN counts as infinitely high, so the simplex backs away from
/// it. No move allocates.
class Simplex {
public:
    /// Puts every vertex at the first `nDim` elements of `start`, padded with zeros.
    void setStart(const CVector& start);
    /// Shifts every coordinate of every vertex by a draw from CRandom within 0.5 / `divisor`.
    void randomise(int divisor);

    bool verbose = false;     ///< report progress on standard output
    CFunction_ABC* function;  ///< not owned
    double ftol = 1e-8;       ///< converged when the heights differ by less than this fraction
    int nDim;                 ///< at least 1; whoever changes it resizes the members below
    CMatrix simplex;          ///< nDim + 1 vertices, one a row
    CVector value;            ///< the objective at each vertex
    CVector pSum;             ///< the sum of the vertices
    CVector pTry;             ///< the latest trial point

protected:
    struct Ranking {
        int lowest;  ///< the last of equals
        int highest;
        double low;
        double nextHigh;
        double high;

        /// The range of the heights as a fraction of their size; NaN if one is infinite.
        double spread(double leastScale) const {
            return 2.0 * (high - low) / (std::abs(low) + std::abs(high) + leastScale);
        }
    };

    Simplex(CFunction_ABC* objective, int dimensions);

    void evaluateVertices();
    void sumVertices();
    /// Sets `pTry` to `vertex` with its distance from the opposite face scaled by `factor`, and
    /// returns the objective there.
    double evaluateTrial(int vertex, double factor);
    void acceptTrial(int vertex, double trialValue);
    void moveToFront(int vertex);

    /// Asks `heightOf(vertex)` once for each vertex, in order.
    template <class Height>
    Ranking rank(Height heightOf) const {
        const double first = heightOf(1);
        const double second = heightOf(2);
        const double low = std::min(first, second);
        Ranking r{first < second ? 1 : 2, first > second ? 1 : 2, low, low,
                  std::max(first, second)};
        for (int i = 3; i <= nDim + 1; ++i) {
            // Selections, not branches: under noise the outcomes cannot be predicted.
            const double height = heightOf(i);
            r.lowest = height <= r.low ? i : r.lowest;
            r.highest = height > r.high ? i : r.highest;
            r.low = std::min(r.low, height);
            r.nextHigh = std::max(r.nextHigh, std::min(r.high, height));
            r.high = std::max(r.high, height);
        }
        return r;
    }

    /// What is charged before a step: a reflection and one further trial.
    static constexpr int kUsualCost = 2;

    /// Reflects the highest vertex, then expands, contracts or shrinks as the outcome suggests, and
    /// returns the number of evaluations made. `tryMove(factor)` returns the height of a trial
    /// point and, if it accepts the point, lowers `high` to that height.
    template <class Move>
    int step(const Ranking& ranking, const double& high, Move tryMove) {
        const double reflected = tryMove(kReflect);
        if (reflected <= ranking.low) {
            tryMove(kExpand);
            return kUsualCost;
        }
        if (reflected < ranking.nextHigh) return 1;
        const double toBeat = high;
        if (tryMove(kContract) < toBeat) return kUsualCost;
        shrinkTowards(ranking.lowest);
        return kUsualCost + nDim;
    }

private:
    static constexpr double kReflect = -1.0;
    static constexpr double kExpand = 2.0;
    static constexpr double kContract = 0.5;

    double evaluate(const CVector& point) const;
    void shrinkTowards(int vertex);
};
