// A small level in steady play, for checking that idle frames allocate
// nothing: runners crossing trigger gates (and a rig carrying colliders
// through them by moving only itself), looping tweens of every kind, routines
// waiting in endless loops, tweens made anew from completion callbacks, a
// material value set every frame, an animator triggered every second with an
// animation event, and a looping particle effect. All of it repeats every
// two seconds of game time, so after one round every pool is as big as it
// will ever get.
#pragma once
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tw.h"

namespace bloom::steady {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTrack = 20;  // runners wrap around at its end
constexpr float kSpeed = 10;  // units per second: one lap in two seconds

struct Tally {
    long contacts = 0;
    long ticks = 0;
    long frameEnds = 0;
    long animationEvents = 0;
    long tweenUpdates = 0;
};

// Runs along z at kSpeed and jumps back to the start at the end of the track.
struct Runner : Behaviour {
    std::string_view TypeName() const override { return "Runner"; }
    void Update() override {
        Vec3 p = transform().localPosition();
        p.z += kSpeed * Time::Now().deltaTime;
        if (p.z > kTrack) p.z -= kTrack;
        transform().SetLocalPosition(p);
    }
};

struct ContactCounter : Behaviour {
    explicit ContactCounter(Tally& t) : tally(&t) {}
    Tally* tally;
    std::string_view TypeName() const override { return "ContactCounter"; }
    void OnTriggerEnter(Collider&) override { ++tally->contacts; }
    void OnTriggerExit(Collider&) override { ++tally->contacts; }
};

// Two routines that never end: one waking every 0.1 s, one at every frame's end.
struct Ticker : Behaviour {
    explicit Ticker(Tally& t) : tally(&t) {}
    Tally* tally;
    std::string_view TypeName() const override { return "Ticker"; }
    void Start() override {
        StartRoutine(*this, Tick(tally));
        StartRoutine(*this, FrameEnds(tally));
    }
    static Routine Tick(Tally* tally) {
        for (;;) {
            co_await WaitForSeconds{0.1f};
            ++tally->ticks;
        }
    }
    static Routine FrameEnds(Tally* tally) {
        for (;;) {
            co_await WaitForEndOfFrame{};
            ++tally->frameEnds;
        }
    }
};

// Hops up and down with a fresh tween made from each one's completion, and
// fades its material's "_Dissolve" value every frame.
struct Bouncer : Behaviour {
    MeshRenderer* renderer = nullptr;
    bool up = false;
    std::string_view TypeName() const override { return "Bouncer"; }
    void Start() override { Hop(); }
    void Hop() {
        up = !up;
        Tw::MoveY(transform(), up ? 1.0f : 0.0f, 0.5f).OnComplete([this] { Hop(); });
    }
    void Update() override { renderer->material.SetFloat("_Dissolve", transform().position().y); }
};

// Sets the animator's trigger once a second and a float every frame.
struct Jumper : Behaviour {
    Animator* animator = nullptr;
    std::string trigger = "Jump";
    float clock = 0;
    std::string_view TypeName() const override { return "Jumper"; }
    void Update() override {
        clock += Time::Now().deltaTime;
        if (clock >= 1) {
            clock -= 1;
            animator->SetTrigger(trigger);
        }
        animator->SetFloat("speed", clock);
    }
};

struct SteadyScene {
    Tally tally;
    float value = 0;
    Color tint = Color::White();
    Runtime rt;
    ParticleSystem* particles = nullptr;

    SteadyScene() {
        Scene& s = rt.scene();
        for (int i = 0; i < 10; ++i) {
            GameObject& gate = s.CreateObject("gate");
            gate.transform().SetPosition({0, 0, 2.0f * float(i) + 1});
            auto& box = gate.AddComponent<BoxCollider>();
            box.SetTrigger(true);
            box.SetSize({12, 2, 0.5f});
            gate.AddComponent<ContactCounter>(tally);
        }
        for (int i = 0; i < 40; ++i) {
            GameObject& runner = s.CreateObject("runner");
            runner.transform().SetPosition({float(i % 8) - 4, 0, kTrack * float(i) / 40});
            runner.AddComponent<SphereCollider>().SetRadius(0.3f);
            runner.AddComponent<Runner>();
        }
        // Only the rig moves; its children's colliders still cross the gates.
        GameObject& rig = s.CreateObject("rig");
        rig.AddComponent<Runner>();
        for (int i = 0; i < 5; ++i) {
            GameObject& carried = s.CreateObject("carried", &rig.transform());
            carried.transform().SetLocalPosition({float(i) - 2, 0.5f, -0.4f * float(i)});
            carried.AddComponent<BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
        }

        AddTweens(s);

        s.CreateObject("ticker").AddComponent<Ticker>(tally);

        for (int i = 0; i < 3; ++i) {
            GameObject& hopper = s.CreateObject("hopper");
            hopper.AddComponent<Bouncer>().renderer = &hopper.AddComponent<MeshRenderer>();
        }

        GameObject& model = s.CreateObject("model");
        Animator& animator = model.AddComponent<Animator>();
        animator.defaultState = "Idle";
        animator.clips.push_back({"Jump", 0.5f, ""});
        AnimationEvent land{"Jump", 0.25f, {}};
        land.call.Add([this] { ++tally.animationEvents; });
        animator.events.push_back(std::move(land));
        model.AddComponent<Jumper>().animator = &animator;

        GameObject& fx = s.CreateObject("sparkles");
        ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
        ps.duration = 1;
        ps.startLifetime = 0.8f;
        ps.rateOverTime = 60;
        ps.bursts.push_back({0.5f, 10});
        ps.shape = ParticleShape::Sphere;
        ps.simulationSpace = SimulationSpace::World;
        ps.maxParticles = 300;
        ps.Play();
        fx.AddComponent<Runner>();
        particles = &ps;
    }

    void AddTweens(Scene& s) {
        const std::vector<Vec3> path{{0, 2, 0}, {2, 3, 1}, {0, 4, 2}};
        for (int i = 0; i < 4; ++i) {
            Transform& t = s.CreateObject("tweened").transform();
            t.SetPosition({float(i), 3, 0});
            Tw::Move(t, {float(i), 5, 4}, 1.0f).SetLoops(-1, LoopType::Yoyo);
            Tw::Scale(t, 1.5f, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
            Tw::Rotate(t, {0, 360, 0}, 2.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetLoops(-1);
        }
        Transform& walker = s.CreateObject("walker").transform();
        Tw::Path(walker, path, 2.0f).SetLoops(-1, LoopType::Yoyo);
        Transform& looker = s.CreateObject("looker").transform();
        Tw::LookAt(looker, {5, 0, 5}, 1.0f).SetLoops(-1, LoopType::Yoyo);
        Tw::LocalMoveY(looker, 1.0f, 0.25f).SetLoops(-1, LoopType::Restart);
        GameObject& owner = s.CreateObject("values");
        Tw::To(
            owner, std::function<float()>([this] { return value; }), [this](float v) { value = v; }, 10.0f, 1.0f)
            .SetLoops(-1, LoopType::Yoyo)
            .OnUpdate([this] { ++tally.tweenUpdates; });
        Tw::To(
            owner, std::function<Color()>([this] { return tint; }), [this](Color c) { tint = c; }, Color::Clear(), 2.0f)
            .SetLoops(-1, LoopType::Yoyo);
        // One that simply runs for the whole time.
        Tw::MoveX(s.CreateObject("drifter").transform(), 1000.0f, 1e6f);
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) rt.Frame(kFrame);
    }
};

}  // namespace bloom::steady
