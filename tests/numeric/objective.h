#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "numeric/cfunction.h"

/// An objective made from a formula, which remembers where it was evaluated.
struct Objective : CFunction_ABC {
    using Formula = std::function<double(const CVector&)>;

    explicit Objective(Formula f) : formula(std::move(f)) {}
    double func(const CVector& x) override {
        visited.push_back(x);
        return formula(x);
    }

    Formula formula;
    std::vector<CVector> visited;
};
