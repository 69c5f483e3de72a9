#include "ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "../core/Mathf.h"
#include "../core/Time.h"
#include "../data/FieldVisitor.h"
#include "../scene/GameObject.h"
#include "../scene/Scene.h"

namespace bloom {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kShortestCycle = 0.001f;  // a zero duration still ends its cycle
constexpr int kMostCyclesPerStep = 64;    // a huge step on a tiny loop does not spin

template <class F>
void VisitChildSystems(Transform& t, F& f) {
    for (Transform* c : t.children()) {
        GameObject& o = c->gameObject();
        if (!o.activeSelf()) continue;
        if (auto* ps = o.GetComponent<ParticleSystem>()) f(*ps);
        VisitChildSystems(*c, f);
    }
}

}  // namespace

void ParticleBurst::Fields(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("count", count);
}

void ParticleSystem::Fields(FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("looping", looping);
    v.Field("startLifetime", startLifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    v.Field("startColor", startColor);
    v.Field("rateOverTime", rateOverTime);
    v.Records("bursts", bursts);
    v.Field("gravityModifier", gravityModifier);
    v.Enum("shape", shape, {"Sphere", "Cone"});
    v.Field("radius", radius);
    v.Field("angle", angle);
    v.Enum("simulationSpace", simulationSpace, {"Local", "World"});
    v.Field("playOnAwake", playOnAwake);
    v.Field("maxParticles", maxParticles);
    v.Field("randomSeed", randomSeed);
}

template <class F>
void ParticleSystem::ForEachChild(F&& f) {
    VisitChildSystems(transform(), f);
}

void ParticleSystem::Awake() {
    rng_.Seed(uint64_t(uint32_t(randomSeed)));
    FitPool();
    transform().AddWatcher(*this);
}

void ParticleSystem::OnDestroy() { transform().RemoveWatcher(*this); }

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false);
    Clear(false);
}

void ParticleSystem::Update() {
    const Quat rotation = transform().rotation();
    Tick(Time::Now().deltaTime, Gravity(rotation));
    if (simulationSpace == SimulationSpace::World && emitting_) return;
    // Reading the placement above has it tell of its next turn.
    sleptRotation_ = rotation;
    SleepThroughUpdates();
}

void ParticleSystem::Tick(float dt, Vec3 gravity) {
    // Stopped with nothing shown, a step would change nothing.
    if (idle()) {
        playing_ = false;
        return;
    }
    Step(dt, gravity);
}

void ParticleSystem::CatchUp() {
    const PassSpan slept = TakeSleptUpdates();
    if (stopDue_) {
        // The steps before the Stop, the Stop, then the steps after it.
        stopDue_ = false;
        const uint64_t at = std::clamp(stopAt_, slept.from, slept.to);
        TickPasses(slept.from, at);
        playing_ = emitting_ = false;
        TickPasses(at, slept.to);
    } else {
        TickPasses(slept.from, slept.to);
    }
}

void ParticleSystem::TickPasses(uint64_t from, uint64_t to) {
    if (from == to) return;
    if (idle()) {
        playing_ = false;
        return;
    }
    const Vec3 gravity = Gravity(sleptRotation_);
    scene().ForEachUpdatePass(from, to, [&](float dt, long) { Tick(dt, gravity); });
}

void ParticleSystem::OnPlacementChanged() {
    // Told of turns only. An idle sleeper's steps read no placement (it wakes
    // when it next plays), nor do those of one in world space that has stopped emitting.
    if (!asleep() || idle() || simulationSpace == SimulationSpace::World) return;
    // The steps so far fell under the old rotation; those from here on fall
    // under the new one. Reading it has the next turn told too.
    CatchUp();
    sleptRotation_ = transform().rotation();
}

Vec3 ParticleSystem::Gravity(Quat rotation) const {
    const Vec3 gravity = Vec3::Down() * (kGravity * gravityModifier);
    return simulationSpace == SimulationSpace::Local ? Quat::Inverse(rotation) * gravity : gravity;
}

void ParticleSystem::FitPool() {
    const size_t n = size_t(std::max(0, maxParticles));
    if (pool_.size() != n) pool_.resize(n);
    count_ = std::min(count_, int(n));
}

void ParticleSystem::Restart() {
    FitPool();
    time_ = 0;
    rateCarry_ = 0;
    playing_ = emitting_ = true;
}

void ParticleSystem::Play(bool withChildren) {
    CatchUp();
    if (!(playing_ && emitting_)) Restart();
    // Its steps from here on may read a placement it has not watched.
    WakeForUpdates();
    if (withChildren) ForEachChild([](ParticleSystem& c) { c.Play(false); });
}

void ParticleSystem::Stop(bool withChildren) {
    if (asleep() && isLive()) {
        // Asleep it keeps the order for its next catching up, done at its place among the steps
        // (a second Stop before then changes nothing more).
        if (!stopDue_) {
            stopDue_ = true;
            stopAt_ = scene().UpdatePassesReached(*this);
        }
    } else {
        CatchUp();
        playing_ = emitting_ = false;
    }
    if (withChildren) ForEachChild([](ParticleSystem& c) { c.Stop(false); });
}

void ParticleSystem::Clear(bool withChildren) {
    CatchUp();
    count_ = 0;
    if (withChildren) ForEachChild([](ParticleSystem& c) { c.Clear(false); });
}

void ParticleSystem::Emit(int count) {
    CatchUp();
    EmitNow(count);
    WakeForUpdates();
}

void ParticleSystem::EmitNow(int count) {
    if (startLifetime <= 0) return;
    const float spread = angle * Mathf::Deg2Rad;
    for (int i = 0; i < count && count_ < int(pool_.size()); ++i) {
        Vec3 pos, dir;
        if (shape == ParticleShape::Sphere) {
            // A uniform direction, and a uniform depth inside the ball.
            const float z = rng_.Range(-1.0f, 1.0f), phi = rng_.Range(0.0f, 2.0f * Mathf::PI);
            const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
            dir = {ring * std::cos(phi), z, ring * std::sin(phi)};
            pos = dir * (radius * std::cbrt(rng_.Value()));
        } else {
            const float reach = std::sqrt(rng_.Value()), phi = rng_.Range(0.0f, 2.0f * Mathf::PI);
            const Vec3 out{std::cos(phi), 0, std::sin(phi)};
            pos = out * (radius * reach);
            const float tilt = spread * reach;  // the rim flies out at the full angle
            dir = out * std::sin(tilt) + Vec3::Up() * std::cos(tilt);
        }
        Particle& p = pool_[size_t(count_++)];
        p.velocity = dir * startSpeed;
        p.position = pos;
        if (simulationSpace == SimulationSpace::World) {
            p.position = transform().TransformPoint(pos);
            p.velocity = transform().TransformDirection(p.velocity);
        }
        p.color = startColor;
        p.size = startSize;
        p.age = 0;
        p.lifetime = startLifetime;
    }
}

void ParticleSystem::EmitSpan(float from, float to, bool closed) {
    rateCarry_ += std::max(0.0f, rateOverTime) * (to - from);
    const int due = int(rateCarry_);
    rateCarry_ -= float(due);
    int n = due;
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && (b.time < to || (closed && b.time <= to))) n += std::max(0, b.count);
    EmitNow(n);
}

void ParticleSystem::Simulate(float dt) {
    CatchUp();
    Step(dt, Gravity(transform().rotation()));
}

void ParticleSystem::Step(float dt, Vec3 gravity) {
    if (dt < 0) dt = 0;

    // The particles shown first: they live out their time whether the effect emits or not.
    for (int i = 0; i < count_;) {
        Particle& p = pool_[size_t(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = pool_[size_t(--count_)];
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }

    if (emitting_) {
        const float cycle = std::max(duration, kShortestCycle);
        float from = time_, to = time_ + dt;
        for (int cycles = 0;; ++cycles) {
            if (to < cycle) {
                EmitSpan(from, to, false);
                time_ = to;
                break;
            }
            if (!looping) {
                EmitSpan(from, cycle, true);
                time_ = cycle;
                emitting_ = false;
                break;
            }
            EmitSpan(from, cycle, false);
            from = 0;
            to -= cycle;
            if (cycles == kMostCyclesPerStep) {
                time_ = std::fmod(to, cycle);
                break;
            }
        }
    }
    if (!emitting_ && count_ == 0) playing_ = false;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

}  // namespace bloom
