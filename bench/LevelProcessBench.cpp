// A whole level as its own program, start-up included: `bloomrun --headless
// --levels 1` on a save folder that has N levels completed, so it plays level
// N+1 on autopilot and exits. Reports how many times faster than real time it
// ran ("x_realtime": the game seconds it reports per wall second of the whole
// process, from launch to exit). The program is launched itself, no shell
// between, so the time is the program's own; BLOOMRUN names another build's
// program to measure (a build from before a change, side by side).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Targets.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

extern "C" char** environ;

// The program measured: BLOOMRUN when set, else the one built beside.
const char* Program() {
    const char* other = std::getenv("BLOOMRUN");
    return other && *other ? other : BLOOMRUN_PATH;
}

// The game seconds a headless run reports in its last line, or 0 when it did
// not end as it should.
float RunOnce(const std::string& saveDir) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::string program = Program();
    std::string headless = "--headless", levels = "--levels", one = "1", save = "--save-dir", dir = saveDir;
    char* argv[] = {program.data(), headless.data(), levels.data(), one.data(), save.data(), dir.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    FILE* out = fdopen(pipeEnds[0], "r");
    if (!out) {
        close(pipeEnds[0]);
        if (spawned == 0) waitpid(child, nullptr, 0);
        return 0;
    }
    char line[512];
    float seconds = 0;
    while (std::fgets(line, sizeof line, out)) {
        int completed = 0, failed = 0;
        float s = 0;
        if (std::sscanf(line, "bloomrun: %d level(s) completed, %d failed, %f s of game time", &completed, &failed,
                        &s) == 3)
            seconds = s;
    }
    std::fclose(out);
    if (spawned != 0) return 0;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return 0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : 0;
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
            state.SkipWithError((std::string(Program()) + " did not play the level through").c_str());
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
