// Steady frames of a busy little level (tests/engine/SteadyScene.h): what a
// frame costs, and the heap allocations steady frames make, which must stay
// 0 ("allocations" over all timed frames, "per_frame" on average).
#include <benchmark/benchmark.h>

#include "tests/engine/CountingNew.h"  // counts the heap allocations of this whole program
#include "tests/engine/SteadyScene.h"

using namespace bloom;

namespace {

void BM_SteadyFrameAllocations(benchmark::State& state) {
    steady::SteadyScene scene;
    scene.Run(240);  // two rounds: every list and pool has reached its size
    long allocations = 0;
    for (auto _ : state) {
        const long before = alloc_count::Count();
        scene.rt.Frame(steady::kFrame);
        allocations += alloc_count::Count() - before;
    }
    state.counters["allocations"] = double(allocations);
    state.counters["per_frame"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
