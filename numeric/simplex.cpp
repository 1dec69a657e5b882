/*
 * Keeps a simplex of nDim + 1 vertices, numbered from 1, in step with the objective at each vertex
 * and with the sum of the vertices. After setStart or randomise, `value` and `pSum` are stale
 * until evaluateVertices and sumVertices have run. A trial then reads `pSum` and leaves its point
 * in `pTry`, which acceptTrial must take over before the next trial overwrites it.
 */
#include "numeric/simplex.h"

#include <cmath>
#include <limits>

#include "numeric/crandom.h"

Simplex::Simplex(CFunction_ABC* objective, int dimensions)
    : function(objective),
      nDim(dimensions),
      simplex(dimensions + 1, dimensions),
      value(dimensions + 1),
      pSum(dimensions),
      pTry(dimensions) {}

void Simplex::setStart(const CVector& start) {
    for (CVector& vertex : simplex) vertex = start;
    simplex.setCol(nDim);
}

void Simplex::randomise(int divisor) {
    for (CVector& vertex : simplex) {
        for (double& coordinate : vertex) coordinate += (CRandom::rand() - 0.5) / divisor;
    }
}

double Simplex::evaluate(const CVector& point) const {
    const double y = function->func(point);
    return std::isnan(y) ? std::numeric_limits<double>::infinity() : y;
}

void Simplex::evaluateVertices() {
    assert(function != nullptr && nDim >= 1);
    for (int i = 1; i <= nDim + 1; ++i) value[i] = evaluate(simplex[i]);
}

void Simplex::sumVertices() {
    pSum.clear();
    for (const CVector& vertex : simplex) {
        for (int j = 1; j <= nDim; ++j) pSum[j] += vertex[j];
    }
}

double Simplex::evaluateTrial(int vertex, double factor) {
    // With nDim = 2 and factor -1 the weights are 1 and 2. The trial is then the sum less twice
    // the vertex, that is the other two vertices minus this one: its reflection.
    const double ofSum = (1.0 - factor) / nDim;
    const double ofVertex = ofSum - factor;
    const CVector& from = simplex[vertex];
    for (int j = 1; j <= nDim; ++j) pTry[j] = ofSum * pSum[j] - ofVertex * from[j];
    return evaluate(pTry);
}

void Simplex::acceptTrial(int vertex, double trialValue) {
    value[vertex] = trialValue;
    CVector& moved = simplex[vertex];
    for (int j = 1; j <= nDim; ++j) {
        // The sum needs the old coordinate, so this comes before the overwrite.
        pSum[j] += pTry[j] - moved[j];
        moved[j] = pTry[j];
    }
}

void Simplex::shrinkTowards(int vertex) {
    const CVector& centre = simplex[vertex];
    for (int i = 1; i <= nDim + 1; ++i) {
        if (i == vertex) continue;
        CVector& moved = simplex[i];
        for (int j = 1; j <= nDim; ++j) moved[j] = 0.5 * (centre[j] + moved[j]);
        value[i] = evaluate(moved);
    }
    // All vertices but one have moved, so the sum is built afresh.
    sumVertices();
}

void Simplex::moveToFront(int vertex) {
    if (vertex == 1) return;
    std::swap(value[1], value[vertex]);
    std::swap(simplex[1], simplex[vertex]);
}
