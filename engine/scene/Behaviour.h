// Base of every scripted component. The runtime calls the hooks in the frame
// order: FixedUpdate and contact events in physics steps, Start once before the
// first Update, then Update, LateUpdate. OnEnable/OnDisable follow the
// component's liveness (enabled and its object active in the hierarchy).
#pragma once
#include <cstdint>

#include "Component.h"

namespace bloom {

class Collider;

class Behaviour : public Component {
public:
    // Once, when the object is first active in the hierarchy after creation.
    virtual void Awake() {}
    // Once, before the first FixedUpdate or Update in which it is live.
    virtual void Start() {}
    // The update hooks. One left as it is here takes its behaviour out of
    // that pass the first time it runs, so each pass walks only the
    // behaviours that do something in it.
    virtual void Update() { DropHook(kUpdateHook); }
    virtual void FixedUpdate() { DropHook(kFixedUpdateHook); }
    virtual void LateUpdate() { DropHook(kLateUpdateHook); }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Just before the object is freed.
    virtual void OnDestroy() {}
    // Contact events of the physics step; `other` is the other object's collider.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}

    Behaviour* AsBehaviour() final { return this; }

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

protected:
    // A behaviour whose Update would for a while only let time pass (an
    // animator with nothing to play, a particle effect nobody looks at) may
    // sleep through the update pass: called from its Update, SleepThroughUpdates
    // takes it out of the pass from the next one on, and the scene keeps
    // counting the passes it misses while live. Before anything they change is
    // read, it takes them (TakeSleptUpdates, then Scene::ForEachUpdatePass
    // with the span) and does what those Updates would have done, in the same
    // order and with the same frame times. WakeForUpdates puts it back in the
    // pass from its place in the order; take the slept passes first.
    void SleepThroughUpdates();
    void WakeForUpdates();
    // Sleeps as the driver of its own transform (Transform::TakeDriver): for a
    // behaviour whose Update only moves its transform, so that its catching up
    // is asked for by whatever reads the transform. False, awake, when the
    // transform refuses. Waking, or stopping being live, lets go of it.
    // `holding`: as a holding driver (see Transform::TakeDriver).
    bool SleepDrivingTransform(bool holding = false);
    bool asleep() const { return asleep_; }
    struct PassSpan {
        uint64_t from = 0, to = 0;  // update passes [from, to), counted from the scene's first
        bool empty() const { return from == to; }
    };
    // The passes slept through while live since they were last taken; none while awake.
    PassSpan TakeSleptUpdates();
    // Takes the slept passes and does their work: the scene calls it before it
    // forgets passes a sleeper has not taken, and the behaviour's own stop of
    // being live does too (not when its object is being freed). It must not
    // wake, switch or destroy anything.
    virtual void CatchUp() {}

private:
    friend class Scene;
    friend class GameObject;
    friend class Transform;
    void OnLive() final;
    void OnUnlive() final;
    void OnDestroyed() final;
    static constexpr unsigned char kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4;
    // Out of that pass from now on: its list drops it as the pass ends.
    void DropHook(unsigned char bit);
    // CatchUp, through the transform for a driver.
    void CatchUpSlept();
    bool awoken_ = false;
    bool started_ = false;
    unsigned char hooks_ = kUpdateHook | kFixedUpdateHook | kLateUpdateHook;  // the passes it may take part in
    unsigned char listed_ = 0;                                                // the pass lists it is in
    unsigned order_ = 0;  // when its scene added it, which orders the passes
    bool asleep_ = false;
    bool driving_ = false;              // asleep as its transform's driver
    bool counting_ = false;             // asleep and live: the passes it misses are its to take
    uint64_t passesTaken_ = 0;          // asleep: the update passes done or taken, counted from the scene's first
    Behaviour* prevSleeper_ = nullptr;  // the scene's sleepers, for it to catch them up
    Behaviour* nextSleeper_ = nullptr;
};

}  // namespace bloom
