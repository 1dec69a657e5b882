#pragma once

// Searches for a zero of a function f. They never call f: each asks for a value and hands control
// back to its caller.

#include <optional>

namespace dist {

/// A zero z is located to within max(absolute, relative |z|).
struct Tolerance {
    double absolute = 0;
    double relative = 0;
};

/// Where a search stands.
struct Progress {
    /// The values are the statuses of `dinvr` and `dzror`.
    enum Status { kFailed = -1, kFound = 0, kAsking = 1 };

    Status status = kAsking;
    double x = 0;           ///< the point asked about, the zero found, or the last point tried
    bool left = false;      ///< on failure: the zero would lie below the range, not above it
    bool positive = false;  ///< on failure: f is above zero throughout, not below
};

/// Closes in on a zero between two points at which f differs in sign, by interpolation with
/// bisection as a safeguard (Bus and Dekker, 1975).
class ZeroFinder {
public:
    ZeroFinder(double low, double high, Tolerance tolerance);

    [[nodiscard]] const Progress& progress() const { return progress_; }
    /// Answers the question of `progress()` with the value of f there.
    void supply(double fx);

    /// The zero lies between these two; f is nearer to 0 at `best`.
    [[nodiscard]] double best() const { return best_.x; }
    [[nodiscard]] double opposite() const { return opposite_.x; }

private:
    enum class Awaiting { kLowEnd, kHighEnd, kStep };
    struct Point {
        double x = 0;
        double f = 0;
    };

    void begin();
    void step();
    [[nodiscard]] double interpolatedStep(double toMiddle, double leastStep) const;

    Tolerance tolerance_;
    Progress progress_;
    Awaiting awaiting_ = Awaiting::kLowEnd;
    Point best_;
    Point opposite_;
    Point previous_;
    Point older_;
    int steps_ = 0;
    int stepsOnOneSide_ = 0;
    bool bisected_ = false;
};

/// The range of a `MonotoneSearch` and the way it steps through it.
struct SearchPlan {
    double low = 0;
    double high = 0;
    double absoluteStep = 0.5;  ///< the first step is max(absoluteStep, relativeStep |start|)
    double relativeStep = 0.5;
    double stepGrowth = 5;
    Tolerance tolerance = {1e-50, 1e-8};
};

/// Finds the zero of a monotone function: looks at both ends of the range, walks from the start in
/// growing steps until the sign changes, and leaves the rest to a `ZeroFinder`.
class MonotoneSearch {
public:
    /// Stops the program if `start` is outside the range.
    MonotoneSearch(const SearchPlan& plan, double start);

    [[nodiscard]] const Progress& progress() const { return progress_; }
    /// Answers the question of `progress()` with the value of f there.
    void supply(double fx);

private:
    enum class Awaiting { kLowEnd, kHighEnd, kStart, kStep, kZeroFinder };

    void compareEnds(double fHigh);
    void leaveStart(double fStart);
    void checkStep(double fx);
    void step();
    void fail(bool left);

    SearchPlan plan_;
    Progress progress_;
    Awaiting awaiting_ = Awaiting::kLowEnd;
    double from_;
    double step_;
    double fLow_ = 0;
    bool increasing_ = false;
    bool upwards_ = false;
    std::optional<ZeroFinder> finder_;
};

/// Runs a search to its end on the function `f`.
template <class Search, class Function>
[[nodiscard]] Progress run(Search search, const Function& f) {
    while (search.progress().status == Progress::kAsking) search.supply(f(search.progress().x));
    return search.progress();
}

}  // namespace dist

/// Sets the range [small, big], the steps and the tolerances of `dinvr`; see `dist::SearchPlan`.
void dstinv(double* small, double* big, double* absstp, double* relstp, double* stpmul,
            double* abstol, double* reltol);

/// Finds the zero of a monotone function, one search at a time. Call with status 0 and a start in
/// `x`; while status comes back as 1, put f(x) in `fx` and call again. Status 0 leaves the zero in
/// `x`. Status -1 means there is none in the range: `qleft` says that it would lie below, and `qhi`
/// that f is above zero. A start outside the range stops the program.
void dinvr(int* status, double* x, double* fx, unsigned long* qleft, unsigned long* qhi);

/// Sets the interval and the tolerances of `dzror`.
void dstzr(double* xlo, double* xhi, double* abstol, double* reltol);

/// Finds a zero in an interval at whose ends f differs in sign; called like `dinvr`, but without a
/// start. Status 0 leaves the zero between `xlo`, the better estimate, and `xhi`.
void dzror(int* status, double* x, double* fx, double* xlo, double* xhi, unsigned long* qleft,
           unsigned long* qhi);

/// The body of `dinvr` (entry 0) and `dstinv` (entry 1), which keeps their state between calls. It
/// takes the arguments of the first and then of the second; those of the other entry may be null.
void E0000(int entry, int* status, double* x, double* fx, unsigned long* qleft, unsigned long* qhi,
           double* small, double* big, double* absstp, double* relstp, double* stpmul,
           double* abstol, double* reltol);

/// Likewise the body of `dzror` (entry 0) and `dstzr` (entry 1).
void E0001(int entry, int* status, double* x, double* fx, double* xlo, double* xhi,
           unsigned long* qleft, unsigned long* qhi, double* low, double* high, double* abstol,
           double* reltol);
