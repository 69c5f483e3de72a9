// The contact pass on a level-sized track: 2,000 colliders over 300 units of z,
// 200 of them moving forward every step, as pooled flowers, gates and a
// trailing stack do in play.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Targets.h"
#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace bloom;

namespace {

constexpr int kColliders = 2000;
constexpr int kMoving = 200;
constexpr float kTrack = 300;

struct Counter : Behaviour {
    int events = 0;
    std::string_view TypeName() const override { return "Counter"; }
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
    void OnCollisionEnter(Collider&) override { ++events; }
};

struct TrackScene {
    Runtime rt;
    std::vector<Transform*> movers;

    // `chained`: the movers trail one another over 40 units, like a stack;
    // otherwise they are spread over the whole track.
    explicit TrackScene(bool chained) {
        Random& rnd = rt.random();
        // Still ones in six lanes, one row per 1.0 of z: flower spheres with
        // every fifth a turned box (an obstacle or a gate post).
        for (int i = 0; i < kColliders - kMoving; ++i) {
            GameObject& o = rt.scene().CreateObject("still");
            const int lane = i % 6, row = i / 6;
            o.transform().SetPosition({-3.75f + 1.5f * lane, 0, row * (kTrack / 300) + rnd.Range(-0.1f, 0.1f)});
            if (i % 5 == 0) {
                o.transform().SetEulerAngles({0, rnd.Range(-30.0f, 30.0f), 0});
                auto& b = o.AddComponent<BoxCollider>();
                b.SetSize({1.2f, 1, 0.3f});
                b.SetTrigger(i % 2 == 0);
            } else {
                o.AddComponent<SphereCollider>().SetRadius(0.35f);
                o.GetComponent<SphereCollider>()->SetTrigger(true);
            }
        }
        for (int i = 0; i < kMoving; ++i) {
            GameObject& o = rt.scene().CreateObject("moving");
            float z = chained ? 100 + i * 0.2f : i * (kTrack / kMoving);
            o.transform().SetPosition({rnd.Range(-3.0f, 3.0f), 0, z});
            o.AddComponent<BoxCollider>().SetSize({0.6f, 0.6f, 0.6f});
            o.AddComponent<Counter>();
            movers.push_back(&o.transform());
        }
        rt.physics().Step();
    }

    void Advance() {
        for (Transform* t : movers) {
            Vec3 p = t->localPosition();
            p.z += 0.22f;  // 11 units per second
            if (p.z > kTrack) p.z -= kTrack;
            t->SetLocalPosition(p);
        }
    }
};

void Step(benchmark::State& state, bool chained, bool move = true) {
    TrackScene track(chained);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (move) track.Advance();
        track.rt.physics().Step();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["colliders"] = track.rt.physics().colliderCount();
    if (chained && move)
        bench::Record("Physics, 2,000 colliders, 200 movers chained", "chained",
                      seconds * 1e6 / double(state.iterations()));
}

void BM_PhysicsStep_MoversSpread(benchmark::State& state) { Step(state, false); }
void BM_PhysicsStep_MoversChained(benchmark::State& state) { Step(state, true); }
BENCHMARK(BM_PhysicsStep_MoversSpread)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_MoversChained)->Unit(benchmark::kMicrosecond);
// The floor: nothing has moved, so nothing is looked at.
void BM_PhysicsStep_AllResting(benchmark::State& state) { Step(state, false, false); }
BENCHMARK(BM_PhysicsStep_AllResting)->Unit(benchmark::kMicrosecond);

void BM_RaycastAcrossTrack(benchmark::State& state) {
    TrackScene track(false);
    const Ray ray({0, 5, -1}, {0.02f, -0.05f, 1});
    RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(track.rt.physics().Raycast(ray, hit));
}
BENCHMARK(BM_RaycastAcrossTrack)->Unit(benchmark::kMicrosecond);

}  // namespace
