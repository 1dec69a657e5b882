/*
 * Times whole runs of vuro on one simulated data set, which is written before the timed loop so
 * that only the runs count; the memory reported is that of the last iteration.
 */
#include <benchmark/benchmark.h>

#include "tools/sandbox.h"
#include "tools/simulator.h"

namespace {

/// 200 people by 20,000 markers. Target: under 3 s and 400 MB.
void recodeManyMarkers(benchmark::State& state) {
    const Sandbox box;
    sim::writeDataSet(sim::simulate({.unrelated = 200, .blocks = 2000, .markers = 10}),
                      box.path("study"));
    for (auto _ : state) {
        const Outcome run = box.run("vuro --file study");
        if (run.status != 0) state.SkipWithError(run.out.c_str());
        state.counters["peak_MB"] = run.peakKilobytes / 1024.0;
    }
}
BENCHMARK(recodeManyMarkers)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
