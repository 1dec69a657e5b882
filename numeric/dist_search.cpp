/*
 * Finds zeros without calling the function: a search publishes a point in its progress, the caller
 * supplies the value there, and the awaiting state tells what that value answers. MonotoneSearch
 * checks both ends of its range, walks from the start until the sign changes, and passes the last
 * two points to a ZeroFinder, which narrows them down. The entry points at the end keep one search
 * of each kind in static variables, so two searches through the same one cannot be interleaved.
 */
#include "numeric/dist_search.h"

#include <algorithm>
#include <cmath>

#include "numeric/dist_support.h"

namespace dist {
namespace {

/// After this many steps on one side of the zero, the next is doubled; after more, it bisects.
constexpr int kPatience = 3;

/// Some 2,100 bisections exhaust the doubles, and at least one step in five bisects.
constexpr int kMaxSteps = 12000;

/// Compares the signs, for the product of two tiny tail probabilities would underflow.
bool differInSign(double a, double b) {
    // A zero on either side counts as no difference.
    return (a < 0 && b > 0) || (a > 0 && b < 0);
}

}  // namespace

ZeroFinder::ZeroFinder(double low, double high, Tolerance tolerance)
    : tolerance_(tolerance), progress_{.x = low}, best_{low}, opposite_{high} {}

void ZeroFinder::supply(double fx) {
    switch (awaiting_) {
        case Awaiting::kLowEnd:
            best_.f = fx;
            progress_.x = opposite_.x;
            awaiting_ = Awaiting::kHighEnd;
            return;
        case Awaiting::kHighEnd:
            opposite_.f = fx;
            return begin();
        case Awaiting::kStep:
            best_.f = fx;
            // The zero must stay between best and opposite. If the new point has crossed to the
            // side of opposite, the old best, saved in previous, becomes the other end.
            if (differInSign(opposite_.f, fx)) {
                stepsOnOneSide_ = bisected_ ? 0 : stepsOnOneSide_ + 1;
            } else {
                opposite_ = previous_;
                stepsOnOneSide_ = 0;
            }
            return step();
    }
}

void ZeroFinder::begin() {
    // Negating one value makes this true when both ends lie strictly on the same side; a zero at
    // an end is accepted. The missing zero is presumed to lie beyond the end with the smaller
    // value: 2 at the low end and 5 at the high end set both left and positive.
    if (differInSign(best_.f, -opposite_.f)) {
        progress_.status = Progress::kFailed;
        progress_.left = std::abs(best_.f) < std::abs(opposite_.f);
        progress_.positive = best_.f > 0;
        return;
    }
    previous_ = opposite_;
    awaiting_ = Awaiting::kStep;
    step();
}

void ZeroFinder::step() {
    // Keeps the point with the smaller value as best. After the swap previous equals opposite, so
    // the next interpolation spans the bracket.
    if (std::abs(opposite_.f) < std::abs(best_.f)) {
        if (opposite_.x != previous_.x) older_ = previous_;
        previous_ = best_;
        std::swap(best_, opposite_);
    }
    // Half the tolerance is compared with half the bracket, so the search stops once the whole
    // bracket fits. Near x = 100 a relative 1e-8 allows a width of 1e-6.
    const double leastStep =
        0.5 * std::max(tolerance_.absolute, tolerance_.relative * std::abs(best_.x));
    const double toMiddle = 0.5 * (opposite_.x + best_.x) - best_.x;
    if (std::abs(toMiddle) <= leastStep || steps_ == kMaxSteps) {
        const bool enclosed = opposite_.f >= 0 ? best_.f <= 0 : opposite_.f < 0 && best_.f >= 0;
        progress_.status = enclosed ? Progress::kFound : Progress::kFailed;
        progress_.x = best_.x;
        return;
    }
    const double move = stepsOnOneSide_ > kPatience
                            ? toMiddle
                            : interpolatedStep(toMiddle, std::copysign(leastStep, toMiddle));
    // Compared by value, because interpolatedStep may also choose the middle.
    bisected_ = move == toMiddle;
    ++steps_;
    // The history shifts before best moves; best then holds a stale f until the next supply.
    older_ = previous_;
    previous_ = best_;
    best_.x += move;
    progress_.x = best_.x;
}

double ZeroFinder::interpolatedStep(double toMiddle, double leastStep) const {
    // The step is p / q: along the secant at first, then through the last three points.
    double p = (best_.x - previous_.x) * best_.f;
    // With best at (1, -1) and previous at (3, 3), p = 2 and q = 4, a step of 0.5 to the zero of
    // the secant at 1.5.
    double q = previous_.f - best_.f;
    // Only after the first step does older hold a point that was evaluated.
    if (steps_ > 0) {
        const double slopeToBest = (older_.f - best_.f) / (older_.x - best_.x);
        const double slopeToPrevious = (older_.f - previous_.f) / (older_.x - previous_.x);
        p *= slopeToPrevious;
        q = slopeToBest * previous_.f - slopeToPrevious * best_.f;
    }
    // With p made positive, q carries the direction. A step away from opposite, or a zero q, fails
    // the last comparison below and bisects without dividing.
    if (p < 0) {
        p = -p;
        q = -q;
    }
    if (stepsOnOneSide_ == kPatience) p *= 2;
    // An exact zero at best also gives p = 0; the least step beyond it then closes the bracket
    // around it.
    if (p == 0 || p <= q * leastStep) return leastStep;
    return p < toMiddle * q ? p / q : toMiddle;
}

MonotoneSearch::MonotoneSearch(const SearchPlan& plan, double start)
    : plan_(plan),
      progress_{.x = plan.low},
      from_(start),
      step_(std::max(plan.absoluteStep, plan.relativeStep * std::abs(start))) {
    // The negated form also stops on a NaN start.
    if (!(plan.low <= start && start <= plan.high)) stop(" SMALL, X, BIG not monotone in INVR");
}

void MonotoneSearch::supply(double fx) {
    switch (awaiting_) {
        case Awaiting::kLowEnd:
            fLow_ = fx;
            progress_.x = plan_.high;
            awaiting_ = Awaiting::kHighEnd;
            return;
        case Awaiting::kHighEnd:
            return compareEnds(fx);
        case Awaiting::kStart:
            return leaveStart(fx);
        case Awaiting::kStep:
            return checkStep(fx);
        case Awaiting::kZeroFinder:
            finder_->supply(fx);
            progress_ = finder_->progress();
            return;
    }
}

void MonotoneSearch::compareEnds(double fHigh) {
    increasing_ = fHigh > fLow_;
    // An increasing f already above zero at the low end, or a decreasing one below it, can only
    // have its zero further down. Equal end values count as decreasing.
    if (increasing_ ? fLow_ > 0 : fLow_ < 0) return fail(true);
    if (increasing_ ? fHigh < 0 : fHigh > 0) return fail(false);
    progress_.x = from_;
    awaiting_ = Awaiting::kStart;
}

void MonotoneSearch::leaveStart(double fStart) {
    if (fStart == 0) {
        progress_.status = Progress::kFound;
        return;
    }
    upwards_ = increasing_ ? fStart < 0 : fStart > 0;
    awaiting_ = Awaiting::kStep;
    step();
}

void MonotoneSearch::checkStep(double fx) {
    const double x = progress_.x;
    // When the two flags agree, f rises along the walk, so the zero is passed once f is no longer
    // negative; otherwise f falls and the test is reversed.
    if (increasing_ == upwards_ ? fx >= 0 : fx <= 0) {
        // Only the points are handed over, so the finder asks for f at both of them again.
        finder_.emplace(std::min(from_, x), std::max(from_, x), plan_.tolerance);
        progress_ = finder_->progress();
        awaiting_ = Awaiting::kZeroFinder;
        return;
    }
    if (upwards_ ? x >= plan_.high : x <= plan_.low) return fail(!upwards_);
    from_ = x;
    // With the default plan and a start of 5 the steps are 2.5, 12.5 and 62.5, visiting 7.5, 20
    // and 82.5.
    step_ *= plan_.stepGrowth;
    step();
}

void MonotoneSearch::step() {
    // The clamp makes the walk test the end of the range itself before checkStep gives up.
    progress_.x =
        upwards_ ? std::min(from_ + step_, plan_.high) : std::max(from_ - step_, plan_.low);
}

void MonotoneSearch::fail(bool left) {
    progress_.status = Progress::kFailed;
    progress_.left = left;
    progress_.positive = left == increasing_;
}

namespace {

/// The entries of `E0000` and `E0001`.
enum Entry { kSearch = 0, kSetUp = 1 };

void report(const Progress& progress, int* status, double* x, unsigned long* qleft,
            unsigned long* qhi) {
    *status = progress.status;
    *x = progress.x;
    // The two flags are written only on failure and otherwise keep the caller's values.
    if (progress.status != Progress::kFailed) return;
    *qleft = progress.left;
    *qhi = progress.positive;
}

}  // namespace
}  // namespace dist

using namespace dist;

void E0000(int entry, int* status, double* x, double* fx, unsigned long* qleft, unsigned long* qhi,
           double* small, double* big, double* absstp, double* relstp, double* stpmul,
           double* abstol, double* reltol) {
    static SearchPlan plan;
    static std::optional<MonotoneSearch> search;
    // Set-up must return before the search arguments are touched, since dstinv passes them as
    // null. A search under way keeps its own copy of the old plan.
    if (entry == kSetUp) {
        plan = {*small, *big, *absstp, *relstp, *stpmul, {*abstol, *reltol}};
        return;
    }
    // A positive status continues the current search; any other discards it and starts afresh from
    // x.
    if (*status > 0 && search) {
        search->supply(*fx);
    } else {
        search.emplace(plan, *x);
    }
    report(search->progress(), status, x, qleft, qhi);
}

void dstinv(double* small, double* big, double* absstp, double* relstp, double* stpmul,
            double* abstol, double* reltol) {
    E0000(kSetUp, {}, {}, {}, {}, {}, small, big, absstp, relstp, stpmul, abstol, reltol);
}

void dinvr(int* status, double* x, double* fx, unsigned long* qleft, unsigned long* qhi) {
    E0000(kSearch, status, x, fx, qleft, qhi, {}, {}, {}, {}, {}, {}, {});
}

void E0001(int entry, int* status, double* x, double* fx, double* xlo, double* xhi,
           unsigned long* qleft, unsigned long* qhi, double* low, double* high, double* abstol,
           double* reltol) {
    static ZeroFinder fresh(0, 0, {});
    static ZeroFinder finder = fresh;
    if (entry == kSetUp) {
        fresh = ZeroFinder(*low, *high, {*abstol, *reltol});
        return;
    }
    if (*status > 0) {
        finder.supply(*fx);
    } else {
        // Copying leaves the set-up finder unused, so one dstzr call can serve several searches in
        // turn.
        finder = fresh;
    }
    *xlo = finder.best();
    *xhi = finder.opposite();
    report(finder.progress(), status, x, qleft, qhi);
}

void dstzr(double* xlo, double* xhi, double* abstol, double* reltol) {
    E0001(kSetUp, {}, {}, {}, {}, {}, {}, {}, xlo, xhi, abstol, reltol);
}

void dzror(int* status, double* x, double* fx, double* xlo, double* xhi, unsigned long* qleft,
           unsigned long* qhi) {
    E0001(kSearch, status, x, fx, xlo, xhi, qleft, qhi, {}, {}, {}, {});
}
