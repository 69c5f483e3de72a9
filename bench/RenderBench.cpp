// Drawing speed on this machine's GL (Mesa's software renderer here): one
// frame's draw at 540 × 960, and whole frames (game step plus draw), in the
// walking and the runner halves of level 1 on autopilot. The draw is measured
// with the window's picture on software GL (one sample, the budget is 10 ms)
// and with the screenshots' smoothed one (four samples).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "Targets.h"
#include "app/GameSession.h"
#include "app/Screenshot.h"
#include "engine/core/Time.h"
#include "render/Gl.h"
#include "render/Renderer.h"

namespace {

using bloom::app::Options;
using bloom::app::ScreenshotRun;

constexpr double kWalking = 10.0;  // game seconds into level 1: the woman among the flowers
constexpr double kRunner = 45.0;   // the hand running with its bouquets

std::unique_ptr<ScreenshotRun> StartAt(double seconds) {
    Options o;
    // A folder of this process's own, so two benches at once keep their saves apart.
    o.saveDir =
        (std::filesystem::temp_directory_path() / ("bloomrun-render-bench-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(o.saveDir);
    auto run = std::make_unique<ScreenshotRun>(o);
    run->PlayTo(seconds);
    return run;
}

void DrawOnly(benchmark::State& state, double at, const char* measure) {
    auto run = StartAt(at);
    const int samples = int(state.range(0));
    // The screenshot's renderer draws with four samples; the window's on software GL with one.
    std::unique_ptr<bloom::render::Renderer> single;
    if (samples != 4)
        single = std::make_unique<bloom::render::Renderer>(run->session().contentDir() + "/fonts/DejaVuSans-Bold.ttf",
                                                           samples);
    bloom::render::Renderer& renderer = single ? *single : run->renderer();
    // The first draws compile the shaders for the GL state they meet.
    for (int i = 0; i < 3; ++i) renderer.Draw(run->session().scene(), 540, 960);
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    // The part of the draw spent before the GL's own threads finish the picture:
    // gathering, the GL calls, and the vertices a software GL works out on this thread.
    double submitted = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        renderer.Draw(run->session().scene(), 540, 960);
        submitted += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        glFinish();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The target is the window's draw.
    if (samples == 1) bloom::bench::Record(measure, "level 1", seconds * 1e3 / double(state.iterations()));
    const auto& s = renderer.stats();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["submitMs"] = submitted * 1e3 / double(state.iterations());
    state.counters["meshes"] = s.meshes;
    state.counters["triangles"] = s.triangles;
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["shadows"] = s.shadows;
}

void WholeFrames(benchmark::State& state, double at) {
    auto run = StartAt(at);
    auto& session = run->session();
    session.runtime().SetDrawCallback([&] { run->renderer().Draw(session.scene(), 540, 960); });
    for (auto _ : state) {
        session.Frame(1.0f / 60);
        glFinish();
    }
    session.runtime().SetDrawCallback(nullptr);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DrawWalking(benchmark::State& s) { DrawOnly(s, kWalking, "Draw at 540x960, software GL, walking"); }
void BM_DrawRunner(benchmark::State& s) { DrawOnly(s, kRunner, "Draw at 540x960, software GL, runner"); }
// Four seconds of play each, so the frames stay in their half.
void BM_FramesWalking(benchmark::State& s) { WholeFrames(s, kWalking); }
void BM_FramesRunner(benchmark::State& s) { WholeFrames(s, kRunner); }

}  // namespace

BENCHMARK(BM_DrawWalking)->ArgName("samples")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawRunner)->ArgName("samples")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FramesWalking)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(240);
BENCHMARK(BM_FramesRunner)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(240);
