#pragma once

#include <string>

/// What quantitative traits and covariates have in common. A value whose flag is set is not to be
/// replaced by an estimate from the sample.
struct ContinuousVariable {
    std::string name;
    double mean = 0;
    double var = 1;
    double param3 = 0;
    bool meanGiven = false;
    bool varGiven = false;
    bool param3Given = false;
};

struct CQTrait : ContinuousVariable {
    CQTrait() { name = "Q-Trait"; }
};

struct CCovariate : ContinuousVariable {};

struct CBTrait {
    std::string name = "B-Trait";
    double param = 0;
};

/// The values of a binary trait.
inline constexpr short kStatusUnknown = -1;
inline constexpr short kUnaffected = 0;
inline constexpr short kAffected = 1;
