/*
 * Times pieces of the numeric library on their own: the simplex minimiser, the random number
 * generator, and the reading and writing of a CData table. Each benchmark first seeds CRandom with
 * 1, so that repeated runs work on the same numbers, and prepares its input before the timed loop.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <sstream>

#include "numeric/cdata.h"
#include "numeric/crandom.h"
#include "numeric/csasimplex.h"
#include "tools/sandbox.h"

namespace {

constexpr int kFounders = 5000;
constexpr int kAlleles = 10;

/// Shaped like -2 ln L near its minimum, but nearly free, so that the minimiser's own work shows.
struct Bowl : CFunction_ABC {
    double func(const CVector& x) override {
        ++calls;
        // The minimum is 1000, where every coordinate is 0.3, and later coordinates curve more
        // steeply. With two parameters at 0 the value is 1000 + 4.5 + 9 = 1013.5.
        double y = 1000.0;
        for (int i = 1; i <= x.getCol(); ++i) y += 50.0 * i * (x[i] - 0.3) * (x[i] - 0.3);
        return y;
    }
    std::int64_t calls = 0;
};

void minimise(benchmark::State& state) {
    CRandom::srand(1);
    Bowl bowl;
    for ([[maybe_unused]] auto _ : state) {
        // A new minimiser for each iteration, while `bowl` outlives them all and adds up their
        // calls.
        CSASimplex minimiser(&bowl);
        minimiser.nParam = static_cast<int>(state.range(0));
        minimiser.start.setCol(minimiser.nParam);
        minimiser.saCycle = static_cast<int>(state.range(1));
        minimiser.minimise();
        benchmark::DoNotOptimize(minimiser.best);
    }
    using benchmark::Counter;
    // The first counter is calls per iteration. The second is seconds per call: kIsRate divides
    // the calls by the time and kInvert turns the result over.
    state.counters["evaluations"] = Counter(bowl.calls, Counter::kAvgIterations);
    state.counters["each"] = Counter(bowl.calls, Counter::kIsRate | Counter::kInvert);
}
BENCHMARK(minimise)->ArgNames({"parameters", "temperatures"})->ArgsProduct({{2, 8, 16}, {0, 5}});

void randomDraw(benchmark::State& state) {
    CRandom::srand(1);
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(CRandom::rand());
}
BENCHMARK(randomDraw);

/// A table of phase assignments: an id, one-digit alleles and a probability on each line.
void importTable(benchmark::State& state, const char* lineEnd) {
    CRandom::srand(1);
    std::ostringstream text;
    for (int line = 0; line < 4 * kFounders; ++line) {
        text << line / 4 + 1;
        for (int j = 0; j < kAlleles; ++j) text << '\t' << 1 + CRandom::rand(2);
        text << '\t' << CRandom::rand() << lineEnd;
    }
    const Sandbox box;
    box.write("table", text.str());
    for ([[maybe_unused]] auto _ : state) {
        CData table;
        table.import(box.path("table"));
        benchmark::DoNotOptimize(table.getInd());
    }
    state.SetBytesProcessed(state.iterations() * text.str().size());
}
BENCHMARK_CAPTURE(importTable, lf, "\n")->Unit(benchmark::kMillisecond);
// The same table with longer line ends, to show what dropping the CRs costs.
BENCHMARK_CAPTURE(importTable, crlf, "\r\n")->Unit(benchmark::kMillisecond);

/// The founders' genotypes, into a scratch file that has been claimed by creating it empty.
void writeTable(benchmark::State& state) {
    CRandom::srand(1);
    CData table(kFounders, 1 + kAlleles);
    // New individuals and variables start excluded; without these two calls only empty lines would
    // be written.
    table.include_all();
    table.include_all_var();
    for (int i = 1; i <= kFounders; ++i) {
        for (double& allele : table[i]) allele = 1 + CRandom::rand(2);
        // Replaces the random value that the loop above has put in column 1.
        table[i][1] = i;
    }
    const Sandbox box;
    for ([[maybe_unused]] auto _ : state) {
        box.write("table", "");
        table.write(box.path("table"));
        std::filesystem::remove(box.path("table"));
    }
}
BENCHMARK(writeTable)->Unit(benchmark::kMillisecond);

}  // namespace
