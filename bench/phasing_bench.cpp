#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "tools/sandbox.h"
#include "tools/simulator.h"

namespace {

/// The whole process, started through the shell as tovan starts it. The arguments are the numbers
/// of subjects and of loci; the loci are in strong disequilibrium, with 1% of genotypes missing.
void Fennox(benchmark::State& state) {
    const int subjects = static_cast<int>(state.range(0));
    const int loci = static_cast<int>(state.range(1));
    const Sandbox box;
    box.write("in", sim::founderGenotypes(sim::simulate({.unrelated = subjects,
                                                         .markers = loci,
                                                         .haplotypes = std::min(loci + 2, 12),
                                                         .decay = 0.75,
                                                         .missingRate = 0.01})));
    long peakKilobytes = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const Outcome outcome = box.run("fennox in in.o1 in.o2 -ss -th 0.00 > in.dummy");
        if (outcome.status != 0) return state.SkipWithError(outcome.err.c_str());
        peakKilobytes = std::max(peakKilobytes, outcome.peakKilobytes);
    }
    state.counters["peak_MB"] = static_cast<double>(peakKilobytes) / 1000;
}

/// What it costs to start any program through the shell: the floor under the times below.
void EmptyProgram(benchmark::State& state) {
    const Sandbox box;
    for ([[maybe_unused]] auto iteration : state) box.run("/bin/true > in.dummy");
}

BENCHMARK(EmptyProgram)->UseRealTime()->Unit(benchmark::kMillisecond);

// Targets, for the process without the shell: about 5 ms for 1,000 by 3; under 70 ms and 30 MB for
// 2,000 by 20; time linear in the number of subjects.
BENCHMARK(Fennox)
    ->ArgNames({"subjects", "loci"})
    ->Args({1000, 3})
    ->ArgsProduct({{2000, 4000, 8000, 16000}, {20}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
