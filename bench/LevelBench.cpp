// Whole levels of the shipped content simulated headless on one core, the
// way `bloomrun --headless` plays them: a game session on a fresh save folder,
// the autopilot's finger, frames of 1/60 s until the level ends (Success or
// Fail) or five minutes of game time pass.
//   BM_LevelInProcess/N   level N+1, the scene already loaded: how many times
//                         faster than real time it plays ("x_realtime", game
//                         seconds per wall second), and the heap allocations
//                         from the first Walking frame to Success
//                         ("allocs_in_play"), with the peak memory of the
//                         whole process ("peak_rss_mb", getrusage) and how
//                         much of the time the first frame took, which
//                         reads and builds the level ("first_frame_ms");
//   BM_LevelStretched     level 6 with its walking half repeated to three
//                         times its length, against level 6 as shipped: the
//                         speed ratio shows whether cost grows with the level;
//   BM_SceneReload/N      the scene "Game" loaded again with level N+1 (the
//                         load and the first frame, which builds the level),
//                         once everything has been read before.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "Targets.h"
#include "app/Autopilot.h"
#include "app/GameSession.h"
#include "engine/core/Observe.h"
#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveLoadManager.h"
#include "tests/engine/AllocationCount.h"
#include "tests/engine/platform/TempFolder.h"

using namespace bloom;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGameTimeLimit = 300;

// The phase the level is in, from the game's own reports, and the heap
// allocations counted when the first Walking frame began and at Success.
struct PhaseWatch : ObserverSink {
    std::string phase;
    long walkingBegan = -1, succeeded = -1;
    void OnObserved(const ObservedEvent& e) override {
        if (e.kind != "phase") return;
        phase.assign(e.name);
        if (phase == "Walking" && walkingBegan < 0) walkingBegan = alloc_count::Count();
        if (phase == "Success") succeeded = alloc_count::Count();
    }
    bool ended() const { return phase == "Success" || phase == "Fail"; }
};

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// One session of the game on its own save folder, with the autopilot steering.
struct Session {
    test::TempFolder save;
    std::unique_ptr<app::GameSession> game;
    std::unique_ptr<app::Autopilot> pilot;

    Session(int savedLevel, const std::string& contentDir) {
        // The two flags belong to the program; a fresh run starts with both clear.
        GameManager::canStart = false;
        GameManager::isRunning = false;
        app::Options options;
        options.headless = true;
        options.saveDir = save.path.string();
        options.contentDir = contentDir;
        game = std::make_unique<app::GameSession>(options);
        pilot = std::make_unique<app::Autopilot>(*game, 1.0f, options.seed);
        game->runtime().SetInputCallback([this] { pilot->Feed(game->runtime().input()); });
        game->runtime().store().SetInt(SaveLoadManager::KEY_LEVEL, savedLevel);
    }
    ~Session() {
        game.reset();
        GameManager::canStart = false;
        GameManager::isRunning = false;
    }
};

struct LevelRun {
    float gameSeconds = 0;
    double wallSeconds = 0;
    double firstFrameSeconds = 0;  // the frame that builds the level, part of wallSeconds
    long playAllocations = -1;  // first Walking frame to Success; -1: no Success
    bool succeeded = false;
};

LevelRun PlayLevel(int savedLevel, const std::string& contentDir = app::GameSession::DefaultContentDir()) {
    PhaseWatch watch;
    Session session(savedLevel, contentDir);
    Observe::Scope observing(watch);
    session.game->Start();
    LevelRun run;
    const auto start = std::chrono::steady_clock::now();
    const float timeBefore = Time::Now().time;
    session.game->Frame(kFrame);
    run.firstFrameSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    while (!watch.ended() && Time::Now().time - timeBefore < kGameTimeLimit) session.game->Frame(kFrame);
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.gameSeconds = Time::Now().time - timeBefore;
    run.succeeded = watch.phase == "Success";
    if (watch.walkingBegan >= 0 && watch.succeeded >= 0) run.playAllocations = watch.succeeded - watch.walkingBegan;
    return run;
}

std::string LevelName(int savedLevel) { return "level " + std::to_string(savedLevel + 1); }

void BM_LevelInProcess(benchmark::State& state) {
    const int level = int(state.range(0));
    LevelRun last;
    double wall = 0, game = 0;
    for (auto _ : state) {
        last = PlayLevel(level);
        state.SetIterationTime(last.wallSeconds);
        wall += last.wallSeconds;
        game += double(last.gameSeconds);
        bench::Record("Whole level inside one process, worst of six", LevelName(level),
                      double(last.gameSeconds) / last.wallSeconds);
        bench::Record("Allocations from the first Walking frame to Success", LevelName(level),
                      double(last.playAllocations));
    }
    state.counters["x_realtime"] = wall > 0 ? game / wall : 0;
    state.counters["game_s"] = double(last.gameSeconds);
    state.counters["first_frame_ms"] = last.firstFrameSeconds * 1e3;
    state.counters["allocs_in_play"] = double(last.playAllocations);
    state.counters["succeeded"] = last.succeeded ? 1 : 0;
    state.counters["peak_rss_mb"] = PeakRssMegabytes();
}
BENCHMARK(BM_LevelInProcess)->DenseRange(0, 5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Level 6 with its walking half laid down `times` times in a row: the field
// and the scenery copied forward by the walk's length, the switch, the runner
// half and the level end moved on behind them.
std::string StretchedLevel(const std::string& text, int times) {
    nlohmann::json level = nlohmann::json::parse(text);
    nlohmann::json& parts = level["objects"][0]["children"];
    float walk = 0;
    for (const auto& part : parts)
        if (part.value("name", "") == "SwitcherPos") walk = part["position"][2].get<float>();
    const float shift = walk * float(times - 1);
    for (auto& part : parts) {
        const std::string name = part.value("name", "");
        if (name == "Field" || name == "Scenery") {
            const nlohmann::json once = part["children"];
            for (int i = 1; i < times; ++i)
                for (nlohmann::json copy : once) {
                    copy["position"][2] = copy["position"][2].get<float>() + walk * float(i);
                    part["children"].push_back(copy);
                }
        } else if (name == "Runner") {
            for (auto& o : part["children"]) o["position"][2] = o["position"][2].get<float>() + shift;
        } else {
            part["position"][2] = part["position"][2].get<float>() + shift;  // the switch and the level end
        }
    }
    return level.dump();
}

// A copy of the content folder whose level 6 is stretched `times` times.
struct StretchedContent {
    test::TempFolder folder;
    explicit StretchedContent(int times) {
        namespace fs = std::filesystem;
        const fs::path from = app::GameSession::DefaultContentDir();
        fs::copy(from, folder.path, fs::copy_options::recursive);
        const std::string level = (folder.path / "levels" / "level06.json").string();
        test::WriteText(level, StretchedLevel(test::ReadText(level), times));
    }
    std::string path() const { return folder.path.string(); }
};

void BM_LevelStretched(benchmark::State& state) {
    StretchedContent once(1), thrice(3);
    double best1 = 0, best3 = 0;
    for (auto _ : state) {
        const LevelRun a = PlayLevel(5, once.path());
        const LevelRun b = PlayLevel(5, thrice.path());
        state.SetIterationTime(a.wallSeconds + b.wallSeconds);
        best1 = std::max(best1, double(a.gameSeconds) / a.wallSeconds);
        best3 = std::max(best3, double(b.gameSeconds) / b.wallSeconds);
        state.counters["game_s_1x"] = a.gameSeconds;
        state.counters["game_s_3x"] = b.gameSeconds;
    }
    state.counters["x_realtime_1x"] = best1;
    state.counters["x_realtime_3x"] = best3;
    state.counters["ratio"] = best1 > 0 ? best3 / best1 : 0;
    bench::Record("Level 6 at 3x its length vs 1x, speed ratio", "level 6", best1 > 0 ? best3 / best1 : 0);
}
BENCHMARK(BM_LevelStretched)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SceneReload(benchmark::State& state) {
    const int level = int(state.range(0));
    Session session(level, app::GameSession::DefaultContentDir());
    Runtime& rt = session.game->runtime();
    session.game->Start();
    session.game->Frame(kFrame);  // everything has been read once
    long allocations = 0;
    for (auto _ : state) {
        const long before = alloc_count::Count();
        const auto start = std::chrono::steady_clock::now();
        rt.LoadScene(GameManager::kSceneName);
        rt.Frame(kFrame);  // Start builds the level
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        allocations = alloc_count::Count() - before;
        bench::Record("Scene reload (scene + level, warm)", LevelName(level), seconds * 1e3);
    }
    state.counters["allocs"] = double(allocations);
}
BENCHMARK(BM_SceneReload)->Arg(0)->Arg(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
