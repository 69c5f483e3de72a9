// A whole level of the shipped content simulated headless on one core: the
// scene "Game" wired as the game wires it, taps at the screen centre until
// the level starts, then frames of 1/60 s until it ends (Success or Fail) or
// two minutes of game time pass. Nobody steers. Reports how many times faster
// than real time it ran ("x_realtime": game seconds per wall second), the game
// time played, whether it was won, the heap allocations of the run ("allocs")
// and of its steady play from the first steering phase to the level end
// ("allocs_in_play"), and the peak memory of the whole process ("peak_rss_mb",
// getrusage). The argument is the number of levels saved as completed, which
// picks the level played.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/core/Observe.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/EngineComponents.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/ContentFiles.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/Screen.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveLoadManager.h"
#include "game/register.h"
#include "tests/engine/AllocationCount.h"

using namespace bloom;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGameTimeLimit = 120;
constexpr float kTapEvery = 0.5f;

// The phase the level is in, from the game's own reports, and the heap
// allocations counted when steady play began and ended (the run from the
// first steering phase to the level end sequence).
struct PhaseWatch : ObserverSink {
    std::string phase;
    long playBegan = -1, playEnded = -1;
    void OnObserved(const ObservedEvent& e) override {
        if (e.kind != "phase") return;
        phase.assign(e.name);
        if (phase == "Walking") playBegan = alloc_count::Count();
        if (phase == "Finishing" || phase == "Fail") playEnded = alloc_count::Count();
    }
    bool waiting() const { return phase.empty() || phase == "Ready"; }
    bool ended() const { return phase == "Success" || phase == "Fail"; }
};

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

struct LevelRun {
    float gameSeconds = 0;
    double wallSeconds = 0;
    long frames = 0;
    long allocations = 0;      // from the first frame to the end
    long playAllocations = 0;  // in steady play (see PhaseWatch)
    bool succeeded = false;
};

LevelRun PlayLevel(PrefabLibrary& library, int savedLevel) {
    // The two flags belong to the program; a fresh run starts with both clear.
    GameManager::canStart = false;
    GameManager::isRunning = false;
    PhaseWatch watch;
    Observe::SetSink(&watch);
    LevelRun run;
    {
        Runtime rt(1);
        auto store = std::make_unique<MemoryKeyValueStore>();
        store->SetInt(SaveLoadManager::KEY_LEVEL, savedLevel);
        rt.SetStore(std::move(store));
        rt.SetSceneLoader(MakeSceneLoader(library));
        rt.LoadScene(GameManager::kSceneName);

        const Screen& screen = Screen::Current();
        const Vec2 centre{float(screen.width) / 2, float(screen.height) / 2};
        const auto start = std::chrono::steady_clock::now();
        const long allocationsBefore = alloc_count::Count();
        const float timeBefore = Time::Now().time;
        float nextTap = timeBefore;
        while (!watch.ended() && Time::Now().time - timeBefore < kGameTimeLimit) {
            // A player taps until the start prompt takes it (it fades in first).
            if (watch.waiting() && Time::Now().time >= nextTap) {
                rt.input().PointerDown(centre);
                rt.input().PointerUp(centre);
                nextTap += kTapEvery;
            }
            rt.Frame(kFrame);
            ++run.frames;
        }
        run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.allocations = alloc_count::Count() - allocationsBefore;
        if (watch.playBegan >= 0)
            run.playAllocations = (watch.playEnded >= 0 ? watch.playEnded : alloc_count::Count()) - watch.playBegan;
        run.gameSeconds = Time::Now().time - timeBefore;
        run.succeeded = watch.phase == "Success";
    }
    Observe::SetSink(nullptr);
    GameManager::canStart = false;
    GameManager::isRunning = false;
    return run;
}

void BM_LevelHeadless(benchmark::State& state) {
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    DiskContentFiles files(BLOOM_SOURCE_DIR "/content");
    PrefabLibrary library(files, registry);
    LevelRun last;
    double wall = 0, game = 0;
    for (auto _ : state) {
        last = PlayLevel(library, int(state.range(0)));
        state.SetIterationTime(last.wallSeconds);
        wall += last.wallSeconds;
        game += double(last.gameSeconds);
    }
    state.counters["x_realtime"] = wall > 0 ? game / wall : 0;
    state.counters["game_s"] = double(last.gameSeconds);
    state.counters["frames"] = double(last.frames);
    state.counters["allocs"] = double(last.allocations);
    state.counters["allocs_in_play"] = double(last.playAllocations);
    state.counters["succeeded"] = last.succeeded ? 1 : 0;
    state.counters["peak_rss_mb"] = PeakRssMegabytes();
}
BENCHMARK(BM_LevelHeadless)->Arg(0)->Arg(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
