// A whole level as its own program, start-up included: `bloomrun --headless
// --levels 1` on a save folder that has N levels completed, so it plays level
// N+1 on autopilot and exits. Reports how many times faster than real time it
// ran ("x_realtime": the game seconds it reports per wall second of the whole
// process, from launch to exit).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "Targets.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

// The game seconds a headless run reports in its last line, or 0 when it did
// not end as it should.
float RunOnce(const std::string& saveDir) {
    const std::string command =
        std::string("'") + BLOOMRUN_PATH + "' --headless --levels 1 --save-dir '" + saveDir + "'";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return 0;
    char line[512];
    float seconds = 0;
    while (std::fgets(line, sizeof line, out)) {
        int completed = 0, failed = 0;
        float s = 0;
        if (std::sscanf(line, "bloomrun: %d level(s) completed, %d failed, %f s of game time", &completed, &failed,
                        &s) == 3)
            seconds = s;
    }
    return pclose(out) == 0 ? seconds : 0;
}

void BM_LevelProcess(benchmark::State& state) {
    const int level = int(state.range(0));
    bloom::test::TempFolder save;
    double wall = 0, game = 0;
    for (auto _ : state) {
        // The run saves its progress: start every one from the same count.
        bloom::test::WriteText(save / "progress.json", "{\"levels\": " + std::to_string(level) + "}");
        const auto start = std::chrono::steady_clock::now();
        const float seconds = RunOnce(save.path.string());
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds <= 0) {
            state.SkipWithError("bloomrun did not play the level through");
            return;
        }
        state.SetIterationTime(elapsed);
        wall += elapsed;
        game += double(seconds);
        bloom::bench::Record("Whole level as its own process, start-up included, worst of six",
                             "level " + std::to_string(level + 1), double(seconds) / elapsed);
    }
    state.counters["x_realtime"] = wall > 0 ? game / wall : 0;
}
BENCHMARK(BM_LevelProcess)->DenseRange(0, 5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
