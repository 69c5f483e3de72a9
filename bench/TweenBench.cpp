// One frame of 1,000 running tweens in the mix of a busy level end: bouquets
// flying along paths, money pieces and the hand moving, bounce scales, fading
// interface groups and material values, a few turns; one in ten reports its
// updates. Each object carries four tweens.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "Targets.h"
#include "engine/Runtime.h"
#include "engine/tween/Tw.h"

using namespace bloom;

namespace {

constexpr int kTweens = 1000;
constexpr float kLongTime = 1e6f;  // they keep running for the whole benchmark

Tween MakeTween(int i, GameObject& o, float& value, Color& colour, const std::vector<Vec3>& path) {
    Transform& t = o.transform();
    switch (i % 10) {
        case 0:
            return Tw::Move(t, {float(i), 1, 2}, kLongTime);
        case 1:
            return Tw::MoveY(t, 3.0f, kLongTime).SetEase(Ease::InCubic);
        case 2:
            return Tw::LocalMove(t, {0, 4, -4}, kLongTime);
        case 3:
        case 4:
            return Tw::Path(t, path, kLongTime).SetEase(Ease::Linear);
        case 5:
        case 6:
            return Tw::Scale(t, 2.0f, kLongTime).SetEase(Ease::OutBack);
        case 7:
            return Tw::To(
                o, std::function<float()>([&value] { return value; }), [&value](float x) { value = x; }, 0.0f,
                kLongTime);
        case 8:
            return Tw::To(
                       o, std::function<Color()>([&colour] { return colour; }), [&colour](Color c) { colour = c; },
                       Color::Clear(), kLongTime)
                .SetEase(Ease::InOutSine);
        default:
            return Tw::Rotate(t, {0, 180, 0}, kLongTime).SetEase(Ease::Linear);
    }
}

void BM_TweensAdvanceOneFrame(benchmark::State& state) {
    Runtime rt;
    const std::vector<Vec3> path{{0, 5, 2}, {1, 8, 6}, {0, 4, 12}, {-1, 0, 20}};
    std::vector<float> values(kTweens, 1.0f);
    std::vector<Color> colours(kTweens, Color::White());
    int updates = 0;
    GameObject* o = nullptr;
    for (int i = 0; i < kTweens; ++i) {
        if (i % 4 == 0) o = &rt.scene().CreateObject("o");
        Tween t = MakeTween(i, *o, values[size_t(i)], colours[size_t(i)], path);
        if (i % 10 == 3) t.OnUpdate([&updates] { ++updates; });
    }
    TweenManager& tweens = rt.tweens();
    tweens.Advance(1.0f / 60.0f);  // every tween reads its start value
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        tweens.Advance(1.0f / 60.0f);
        benchmark::DoNotOptimize(updates);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["tweens"] = float(tweens.activeCount());
    bench::Record("1,000 tweens, one frame", "mixed", seconds * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_TweensAdvanceOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
