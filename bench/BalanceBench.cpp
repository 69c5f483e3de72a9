// The balance report of every shipped level as a designer runs it: 20 runs per
// level at the skills 0, 0.5 and 1, one process per core. Reports the runs
// played per wall second ("runs_per_s") and the cores used; on 15 cores the
// shipped sixty levels should take under a minute.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/BalanceCommand.h"
#include "app/Check.h"

using namespace bloom::app;

namespace {

void BM_BalanceOfTheShippedLevels(benchmark::State& state) {
    Options o;
    o.mode = Options::Mode::Balance;
    o.contentDir = BLOOM_SOURCE_DIR "/content";
    o.quiet = true;
    o.runs = 20;
    const std::filesystem::path out = std::filesystem::temp_directory_path();
    o.csvPath = (out / "bloom_balance_bench.csv").string();
    o.chartPath = (out / "bloom_balance_bench.svg").string();
    const double runs = double(LevelChecker(o.contentDir).SceneLevels().size() * o.skills.size()) * o.runs;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (RunBalance(o) != 0) state.SkipWithError("the balance report failed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["runs"] = runs;
    state.counters["runs_per_s"] = runs * double(state.iterations()) / seconds;
    state.counters["cores"] = double(std::thread::hardware_concurrency());
}
BENCHMARK(BM_BalanceOfTheShippedLevels)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
