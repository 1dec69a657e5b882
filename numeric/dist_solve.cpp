#include "numeric/dist_solve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "numeric/dist_search.h"

namespace dist {
namespace {

constexpr double kSearchStart = 5;

struct Verdict {
    int status = kComputed;
    std::optional<double> bound = std::nullopt;
};

/// Keeps the first complaint about a run of arguments, which it numbers as they come.
class Checker {
public:
    /// The next argument must lie in `domain`, unless it is an output.
    void next(const double* value, const Domain& domain, bool isInput) {
        ++position_;
        if (!isInput || domain.contains(*value)) return;
        complain({-position_, *value > domain.high ? domain.high : domain.low});
    }

    void complementary(double a, double b, Status status) {
        if (!addUpToOne(a, b)) complain({status, a + b < 0 ? 0 : 1});
    }

    [[nodiscard]] const Verdict& verdict() const { return verdict_; }

private:
    void complain(const Verdict& verdict) {
        if (verdict_.status == kComputed) verdict_ = verdict;
    }

    int position_ = 1;  // `which` comes first
    Verdict verdict_;
};

Verdict check(const Request& request, const Distribution& distribution) {
    const int modes = static_cast<int>(distribution.arguments.size()) + 1;
    if (request.which < 1 || request.which > modes) return {-1, request.which < 1 ? 1 : modes};

    const Targets& targets = distribution.targets;
    const bool inverts = request.which != 1;
    const bool usesQ = inverts && targets.q;
    Checker checker;
    checker.next(request.p, targets.p, inverts);
    checker.next(request.q, targets.q.value_or(kAnyReal), usesQ);
    if (usesQ) checker.complementary(*request.p, *request.q, kTailsNotComplementary);

    int mode = 1;
    for (const Argument& argument : distribution.arguments) {
        const bool isInput = ++mode != request.which;
        checker.next(argument.value, argument.domain, isInput);
        if (argument.complement == nullptr) continue;
        checker.next(argument.complement, argument.domain, isInput);
        if (isInput) {
            checker.complementary(*argument.value, *argument.complement, kPairNotComplementary);
        }
    }
    return checker.verdict();
}

SearchPlan planFor(const Argument& argument) {
    const Domain& domain = argument.domain;
    return {.low = domain.excludesLow ? kSearchFloor : std::max(domain.low, -kSearchCeiling),
            .high = std::min(domain.high, argument.ceiling)};
}

/// The search for the value of one argument at which the distribution has the target tails.
class Inversion {
public:
    Inversion(const Distribution& distribution, const Argument& sought, Tails target)
        : distribution_(distribution), sought_(sought), target_(target), plan_(planFor(sought)) {}

    Verdict search() {
        const Progress end = sought_.complement != nullptr ? searchProportion() : searchRange();
        if (tailsFailed_) return {kTailsFailed};
        if (end.status == Progress::kFound) return {};
        if (end.left) return {kBelowRange, sought_.reportedFloor.value_or(plan_.low)};
        return {kAboveRange, plan_.high};
    }

private:
    /// The gap that remains with the arguments as they stand. After a failure it is 0, which brings
    /// any search to a quick end.
    double currentGap() {
        const Tails tails = distribution_.tails();
        tailsFailed_ = tailsFailed_ || tails.failed();
        return tailsFailed_ ? 0 : gap(tails, target_);
    }

    Progress searchRange() {
        const auto gapAt = [this](double value) {
            *sought_.value = value;
            return currentGap();
        };
        const double start = std::clamp(kSearchStart, plan_.low, plan_.high);
        Progress end = run(MonotoneSearch(plan_, start), gapAt);
        if (end.status == Progress::kFailed && !sought_.monotone) end = scan(gapAt).value_or(end);
        *sought_.value = end.x;
        return end;
    }

    /// A function that turns can have two zeros between ends of like sign. Looks for the larger on
    /// a grid from 1e6 down to 1e-3, then on finer grids about the nearest miss, since the two may
    /// lie close together.
    std::optional<Progress> scan(const std::function<double(double)>& gapAt) const {
        constexpr int kGrids = 4;
        constexpr int kIntervals = 144;
        double top = 1e6;
        double ratio = std::pow(1e-9, 1.0 / kIntervals);
        for (int grid = 0; grid < kGrids; ++grid) {
            std::pair nearest = {kInfinity, top};
            for (int i = 0; i < kIntervals; ++i, top *= ratio) {
                const Progress end = run(ZeroFinder(top * ratio, top, plan_.tolerance), gapAt);
                if (end.status == Progress::kFound) return end;
                nearest = std::min(nearest, {std::abs(gapAt(top)), top});
            }
            top = nearest.second / ratio;
            ratio = std::pow(ratio, 2.0 / kIntervals);
        }
        return std::nullopt;
    }

    /// Solves for whichever of the proportion and its complement is below a half, so that both come
    /// out to the relative tolerance.
    Progress searchProportion() {
        if (searchLowerHalf(sought_.value, sought_.complement)) return {Progress::kFound};
        if (searchLowerHalf(sought_.complement, sought_.value)) return {Progress::kFound};
        return {Progress::kFailed};
    }

    bool searchLowerHalf(double* part, double* rest) {
        const auto gapAt = [&](double value) {
            *part = value;
            *rest = 1 - value;
            return currentGap();
        };
        const Progress end = run(ZeroFinder(0, 0.5, plan_.tolerance), gapAt);
        gapAt(end.x);
        return end.status == Progress::kFound;
    }

    const Distribution& distribution_;
    const Argument& sought_;
    Tails target_;
    SearchPlan plan_;
    bool tailsFailed_ = false;
};

Verdict applyFormula(const Argument& sought, Tails target) {
    const std::optional<double> answer = sought.formula(target);
    if (!answer) return {kTailsFailed};
    *sought.value = *answer;
    if (*answer == kInfinity) return {kAboveRange, sought.ceiling};
    if (!sought.domain.contains(*answer)) return {kBelowRange, sought.domain.low};
    return {};
}

Verdict compute(const Request& request, const Distribution& distribution) {
    if (request.which == 1) {
        const Tails tails = distribution.tails();
        tails.storeOrFlag(request.p, request.q);
        return {tails.failed() ? kTailsFailed : kComputed};
    }
    const Argument& sought = distribution.arguments[request.which - 2];
    const Tails target =
        distribution.targets.q ? Tails{*request.p, *request.q} : Tails::fromLower(*request.p);
    if (sought.formula) return applyFormula(sought, target);
    return Inversion(distribution, sought, target).search();
}

}  // namespace

Argument noncentrality(double* value) {
    return {.value = value, .domain = kNonNegative, .ceiling = 1e4, .reportedFloor = kSearchFloor};
}

void solve(const Request& request, const Distribution& distribution) {
    Verdict verdict = check(request, distribution);
    if (verdict.status == kComputed) verdict = compute(request, distribution);
    *request.status = verdict.status;
    if (verdict.bound) *request.bound = *verdict.bound;
}

bool addUpToOne(double a, double b) {
    return std::abs(a + b - 0.5 - 0.5) <= 3 * kEpsilon;
}

}  // namespace dist
