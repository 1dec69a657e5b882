#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "pedigree/csample.h"
#include "tools/sandbox.h"
#include "tools/simulator.h"

namespace {

void inChildProcess(const std::function<void()>& action) {
    const pid_t child = fork();
    if (child == 0) {
        action();
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || status != 0) std::abort();
}

/// Ten markers. Target: 100,000 people in under 1 s, and in at most 15 times the time of 10,000.
/// A program reads once, into a fresh heap, and so does each iteration: within one process the
/// small sample would be rebuilt in memory that is still in the processor's cache.
void readPeople(benchmark::State& state) {
    const Sandbox box;
    const int people = static_cast<int>(state.range(0));
    const sim::Design design{.unrelated = people / 4, .trios = people / 4, .markers = 10};
    inChildProcess([&] { sim::writeDataSet(sim::simulate(design), box.path("study")); });
    for (auto _ : state) {
        inChildProcess([&] {
            CDatfile dat;
            CMap map;
            CSample sample("benchmark");
            readDataSet(box.path("study"), dat, map, sample);
        });
    }
}
BENCHMARK(readPeople)->Arg(10'000)->Arg(100'000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
