#pragma once

// The checked inversion behind every `cdf` routine, which only describes its distribution.

#include <functional>
#include <optional>
#include <vector>

#include "numeric/dist_tails.h"

namespace dist {

/// The statuses that are not the negated number of an argument; distributions.h explains them.
enum Status {
    kComputed = 0,
    kBelowRange = 1,
    kAboveRange = 2,
    kTailsNotComplementary = 3,
    kPairNotComplementary = 4,
    kTailsFailed = 10,
};

/// The values that an argument may take.
struct Domain {
    double low;
    double high;
    bool excludesLow = false;

    [[nodiscard]] bool contains(double value) const {
        return (excludesLow ? value > low : value >= low) && value <= high;
    }
};

inline constexpr Domain kAnyReal = {-kInfinity, kInfinity};
inline constexpr Domain kNonNegative = {0, kInfinity};
inline constexpr Domain kPositive = {0, kInfinity, true};
inline constexpr Domain kProbability = {0, 1};
inline constexpr Domain kPositiveProbability = {0, 1, true};

/// A search covers the domain as far as these, which stand in for an open 0 and for infinity.
inline constexpr double kSearchFloor = 1e-300;
inline constexpr double kSearchCeiling = 1e300;

/// The variable or a parameter of a distribution.
struct Argument {
    double* value;
    Domain domain;
    /// For a proportion, the argument after it, which holds 1 - value and is solved for with it.
    double* complement = nullptr;
    /// The value that gives the target tails, where no search is needed; empty if that fails.
    std::function<std::optional<double>(Tails target)> formula = nullptr;
    double ceiling = kSearchCeiling;
    /// The bound to report for an answer below the range, if not the low end itself.
    std::optional<double> reportedFloor = std::nullopt;
    /// False if the tails may rise and fall again as the argument grows.
    bool monotone = true;
};

/// The non-centrality of a chi-square or F distribution.
[[nodiscard]] Argument noncentrality(double* value);

/// The tails that an inversion may be asked to reach.
struct Targets {
    Domain p;
    std::optional<Domain> q;  ///< without it, q is neither checked nor used
};

inline constexpr Targets kBoundedSupport = {kProbability, kProbability};
inline constexpr Targets kHalfLineSupport = {kProbability, kPositiveProbability};
inline constexpr Targets kWholeLineSupport = {kPositiveProbability, kPositiveProbability};
inline constexpr Targets kLowerTailOnly = {{0, 1 - 1e-16}, std::nullopt};

/// All that `solve` needs to know of a distribution.
struct Distribution {
    Targets targets;
    std::vector<Argument> arguments;  ///< in the order of the routine's signature
    std::function<Tails()> tails;     ///< at the values that the arguments hold when it is called
};

/// The arguments that all `cdf` routines have.
struct Request {
    int which;
    double* p;
    double* q;
    int* status;
    double* bound;
};

/// Checks the request and the arguments in their order, and computes what `which` selects.
void solve(const Request& request, const Distribution& distribution);

/// Whether a + b is 1, to within three times the machine epsilon.
[[nodiscard]] bool addUpToOne(double a, double b);

}  // namespace dist
