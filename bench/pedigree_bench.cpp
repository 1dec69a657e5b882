#include <benchmark/benchmark.h>

#include "pedigree/csample.h"
#include "tools/sandbox.h"
#include "tools/simulator.h"

namespace {

/// Ten markers. Target: 100,000 people in under 1 s, and in at most 15 times the time of 10,000.
void readPeople(benchmark::State& state) {
    const Sandbox box;
    const int people = static_cast<int>(state.range(0));
    sim::writeDataSet(sim::simulate({.unrelated = people / 4, .trios = people / 4, .markers = 10}),
                      box.path("study"));
    for (auto _ : state) {
        CDatfile dat;
        CMap map;
        CSample sample("benchmark");
        readDataSet(box.path("study"), dat, map, sample);
        benchmark::DoNotOptimize(sample.countIndividual());
    }
}
BENCHMARK(readPeople)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
