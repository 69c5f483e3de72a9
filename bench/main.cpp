// Runs the benchmarks, then prints the speed targets with what this run measured.
#include <benchmark/benchmark.h>

#include "Targets.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bloom::bench::PrintTargets();
    return 0;
}
