// Base of every scripted component. The runtime calls the hooks in the frame
// order: FixedUpdate and contact events in physics steps, Start once before the
// first Update, then Update, LateUpdate. OnEnable/OnDisable follow the
// component's liveness (enabled and its object active in the hierarchy).
#pragma once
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
    virtual void Update() { hooks_ &= ~kUpdateHook; }
    virtual void FixedUpdate() { hooks_ &= ~kFixedUpdateHook; }
    virtual void LateUpdate() { hooks_ &= ~kLateUpdateHook; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Just before the object is freed.
    virtual void OnDestroy() {}
    // Contact events of the physics step; `other` is the other object's collider.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class Scene;
    friend class GameObject;
    void OnLive() final;
    void OnUnlive() final;
    void OnDestroyed() final;
    static constexpr unsigned char kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4;
    bool awoken_ = false;
    bool started_ = false;
    unsigned char hooks_ = kUpdateHook | kFixedUpdateHook | kLateUpdateHook;  // the passes it may take part in
    unsigned char listed_ = 0;  // the pass lists it is in
    unsigned order_ = 0;        // when its scene added it, which orders the passes
};

}  // namespace bloom
