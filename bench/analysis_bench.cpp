// The targets that these are measured against are in docs/performance.md.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "analysis/fit.h"
#include "tests/analysis/plain_likelihood.h"
#include "tests/analysis/scored_window.h"

namespace {

enum Trait { kBinary, kQuantitative };

/// Blocks of 5 markers with 5 common haplotypes, 1% of genotypes missing, and two covariates.
sim::Design design(Trait trait, int unrelated, int trios = 0, int markers = 5) {
    // Only whole blocks are made: 100 markers give 20 blocks of 5.
    return {.unrelated = unrelated,
            .trios = trios,
            .blocks = markers / 5,
            .markers = 5,
            .missingRate = 0.01,
            .binary = trait == kBinary,
            .effect = 0.2,
            .covariates = {{"age", 50, 12, 0.02}, {"pc", 0, 0.01, 10}}};
}

// The mean wall-clock time of one call. The action must return a value, which DoNotOptimize
// consumes so that the compiler cannot drop the work.
template <class Action>
double secondsFor(int repeats, Action action) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) benchmark::DoNotOptimize(action());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
           repeats;
}

/// One evaluation of the likelihood for 5,000 people, and how many the plain one takes as long as.
void Evaluation(benchmark::State& state, Trait trait, const char* options) {
    const ScoredWindow window(sim::simulate(design(trait, 5000)), options);
    // Both likelihoods are built on the same window and model, and both are evaluated at the
    // estimates fitted with the fast one, so that the two times can be compared.
    CFunction fast(window.sample, window.model(), window.driver);
    PlainLikelihood plain(window.driver, window.model());
    const CVector param = fitModel(fast).estimates;
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(fast.func(param));
    // Taken after the benchmark's own loop, so it does not add to the reported time. Each side is
    // a mean for one call, so the unequal repeats do not matter: 5 ms against 0.1 ms gives 50.
    state.counters["times_faster"] = secondsFor(200, [&] { return plain(param); }) /
                                     secondsFor(2000, [&] { return fast.func(param); });
}

/// A whole run of tovan, which does `parts` replicates or windows.
void Run(benchmark::State& state, const sim::Design& study, const std::string& options, int parts) {
    const Sandbox box;
    // Written once, before the loop, so that simulating the data is not timed.
    sim::writeDataSet(sim::simulate(study), box.path("s"));
    long peakKilobytes = 0;
    // The whole loop is a single action here, which gives the total time that ms_each needs. It
    // returns 0 only because secondsFor needs a value.
    const double seconds = secondsFor(1, [&] {
        for ([[maybe_unused]] auto iteration : state) {
            const Outcome outcome = box.run("tovan --file s " + options);
            if (outcome.status != 0) state.SkipWithError(outcome.out.c_str());
            peakKilobytes = std::max(peakKilobytes, outcome.peakKilobytes);
        }
        return 0;
    });
    // Shares the total among all parts of all iterations: 6 s for 3 iterations of 1,000 replicates
    // is 2 ms each. Starting the program and reading the data are included in that.
    state.counters["ms_each"] = 1000 * seconds / static_cast<double>(state.iterations() * parts);
    state.counters["peak_MB"] = static_cast<double>(peakKilobytes) / 1000;
}

// Initialising this constant registers the benchmarks, before main runs them. The lambda returns
// true only to give it a value.
const bool kRegistered = [] {
    const struct {
        const char* name;
        Trait trait;
        const char* options;
    } evaluations[] = {{"Evaluation/binary", kBinary, ""},
                       {"Evaluation/quantitative", kQuantitative, ""},
                       {"Evaluation/binary/covariates", kBinary, "--cov"},
                       {"Evaluation/quantitative/covariates", kQuantitative, "--cov"}};
    for (const auto& [name, trait, options] : evaluations) {
        benchmark::RegisterBenchmark(name, Evaluation, trait, options)
            ->Unit(benchmark::kMicrosecond);
    }

    // `parts` must agree with `options`: it is the number after --perm or --wperm, or the number
    // of positions of the window, such as 100 - 3 + 1 = 98 for 100 markers. An analysis with
    // neither counts as 1.
    const struct {
        const char* sample;
        sim::Design study;
        const char* options;
        int parts;
    } runs[] = {
        {"binary 5000", design(kBinary, 5000), "--perm 1000", 1000},
        {"binary 50000", design(kBinary, 50000), "--perm 1000", 1000},
        {"binary 5000", design(kBinary, 5000), "--cov --perm 200", 200},
        {"quantitative 5000", design(kQuantitative, 5000), "--perm 1000", 1000},
        {"binary 500 trios", design(kBinary, 0, 500), "--model bw/b --wperm 1000", 1000},
        {"quantitative 500 trios", design(kQuantitative, 0, 500), "--model bw/b --wperm 1000",
         1000},
        {"quantitative 500 trios", design(kQuantitative, 0, 500), "--cond --mean 0.1 --var 1", 1},
        {"quantitative 500 trios", design(kQuantitative, 0, 500), "--cond --model bw", 1},
        {"quantitative 500 trios", design(kQuantitative, 0, 500), "--joint", 1},
        {"binary 1000 by 100", design(kBinary, 1000, 0, 100), "--window --alt 1,2,3", 98},
        {"binary 1000 by 1000", design(kBinary, 1000, 0, 1000), "--window --alt 1,2,3", 998},
    };
    for (const auto& [sample, study, options, parts] : runs) {
        // Several rows share a sample, so the options are needed to tell their names apart.
        const std::string name = std::string(sample).append(" ").append(options);
        // Real time, because tovan runs in a process of its own, whose work the CPU time of this
        // one would leave out.
        benchmark::RegisterBenchmark(name.c_str(), Run, study, options, parts)
            ->UseRealTime()
            ->Unit(benchmark::kSecond);
    }
    return true;
}();

}  // namespace
