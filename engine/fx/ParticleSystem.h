// A particle effect simulated on the CPU, so that what it shows is real state
// a test can read. Each cycle of `duration` seconds emits `rateOverTime`
// particles per second plus the bursts, from a sphere or an upward cone; each
// particle flies at its start speed, falls with the gravity modifier (times
// 9.81 m/s² down) and dies after its lifetime. Particles live in a pool of
// maxParticles made when the effect wakes or plays, so a running effect
// allocates nothing; particles beyond the pool are not emitted. It advances in
// its Update by the frame time; an inactive effect stands still.
//
// An effect is seen only through what it is asked (its particles by the
// renderer, whether it plays by the game), so between its Updates and those
// questions it sleeps through the update pass and keeps only its count of
// frames; any question or order first does the steps it slept through, the
// same steps with the same frame times, so what it shows is what it would have
// shown. A Stop given while it sleeps waits for that catching up and is done
// there, between the steps before it and those after. Of its placement those
// steps read only the world rotation, the one it had at each step (a turn has
// it catch up and take the new one; it hears nothing of moves and scalings,
// which change nothing of it); one that emits in world space reads its
// placement at each emission and so stays awake.
//
// Playing: Play starts a new cycle (unless it is already emitting); Stop ends
// the emission at once while the particles already shown live out their
// lifetime; Clear removes the particles. isPlaying is true from Play until
// Stop, or, without looping, until the last cycle has ended and its last
// particle has died. With playOnAwake the effect plays whenever its object
// becomes active; deactivating it stops and clears it.
#pragma once
#include <span>
#include <vector>

#include "../core/Color.h"
#include "../core/Random.h"
#include "../core/Vec3.h"
#include "../scene/Behaviour.h"
#include "../scene/Transform.h"

namespace bloom {

struct Particle {
    Vec3 position;  // in the effect's simulation space
    Vec3 velocity;  // units per second, same space
    Color color;
    float size = 1;
    float age = 0;       // seconds since emission
    float lifetime = 1;  // seconds it lives in all
};

// `count` particles at once, `time` seconds into every cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    void Fields(FieldVisitor& v);
};

// Sphere: from inside a ball, flying outwards. Cone: from a disc on the
// object's xz plane, flying up its y axis, spread out to `angle` degrees at the rim.
enum class ParticleShape { Sphere, Cone };
// Local: particles move with the object. World: once emitted they stay where they are put.
enum class SimulationSpace { Local, World };

class ParticleSystem : public Behaviour, private PlacementWatcher {
public:
    float duration = 5;
    bool looping = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::White();
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    float gravityModifier = 0;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    float angle = 25;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool playOnAwake = true;
    int maxParticles = 1000;
    int randomSeed = 1;  // each effect draws from its own stream, apart from the game's

    ParticleSystem() : PlacementWatcher(true) {}

    std::string_view TypeName() const override { return "ParticleSystem"; }
    void Fields(FieldVisitor& v) override;

    // With `withChildren` the same is done to the effects on the active objects below.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles now (as far as the pool allows), playing or not.
    void Emit(int count);

    bool isPlaying() const {
        CatchUp();
        return playing_;
    }
    // Still emitting in its current cycle.
    bool isEmitting() const {
        CatchUp();
        return emitting_;
    }
    int particleCount() const {
        CatchUp();
        return count_;
    }
    // The live particles, in no particular order.
    std::span<const Particle> particles() const {
        CatchUp();
        return {pool_.data(), size_t(count_)};
    }
    // Seconds into the current cycle.
    float time() const {
        CatchUp();
        return time_;
    }
    // Where a particle is in the world.
    Vec3 WorldPosition(const Particle& p) const;

    // Advances the particles and the emission by dt seconds.
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    // Makes the particle pool now (a pooled or hidden system otherwise makes
    // it when it first wakes, during play).
    void ReservePool() { FitPool(); }

private:
    template <class F>
    void ForEachChild(F&& f);
    void FitPool();
    void Restart();
    // Emits the share of the rate and the bursts of the cycle span [from, to);
    // with `closed` a burst at exactly `to` fires too.
    void EmitSpan(float from, float to, bool closed);
    // Gravity in the simulation space under this world rotation.
    Vec3 Gravity(Quat rotation) const;
    // Emits now, without catching up first (the steps themselves emit so).
    void EmitNow(int count);
    // One Update's step, gravity given.
    void Tick(float dt, Vec3 gravity);
    // The steps of the update passes [from, to) slept through.
    void TickPasses(uint64_t from, uint64_t to);
    void Step(float dt, Vec3 gravity);
    // Does the steps slept through, with the gravity of the placement it slept at.
    void CatchUp() override;
    void CatchUp() const { const_cast<ParticleSystem*>(this)->CatchUp(); }
    void OnPlacementChanged() override;
    bool idle() const { return !emitting_ && count_ == 0; }

    std::vector<Particle> pool_;
    int count_ = 0;
    float time_ = 0;
    float rateCarry_ = 0;  // fraction of a particle owed by the rate
    bool playing_ = false;
    bool emitting_ = false;
    Quat sleptRotation_;  // asleep: its world rotation since it fell asleep or last moved
    // Asleep: a Stop not done yet, and the update passes done before it was given.
    bool stopDue_ = false;
    uint64_t stopAt_ = 0;
    Random rng_;
};

}  // namespace bloom
