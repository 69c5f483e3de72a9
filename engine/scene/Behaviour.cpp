#include "Behaviour.h"

#include "Scene.h"
#include "Transform.h"

namespace bloom {

void Behaviour::OnLive() {
    // Passes missed while not live are not its to take.
    if (asleep_) {
        passesTaken_ = scene().UpdatePassesReached(*this);
        counting_ = true;
    }
    scene().Enlist(*this);
    if (!awoken_) {
        awoken_ = true;
        Awake();
        if (!isLive()) return;  // Awake may switch its own object off
    }
    if (!started_) scene().QueueStart(*this);
    OnEnable();
}

void Behaviour::OnUnlive() {
    if (asleep_ && !gameObject().destroyedFreeing()) CatchUpSlept();
    // Caught up (or going), a driver lets go of its transform and wakes, to take its turn again when live.
    if (driving_) {
        driving_ = false;
        transform().DropDriver();
        WakeForUpdates();
    }
    counting_ = false;
    OnDisable();
    scene().NotifyUnlive(*this);
}

void Behaviour::OnDestroyed() {
    if (awoken_) OnDestroy();
}

void Behaviour::SleepThroughUpdates() {
    if (asleep_) return;
    asleep_ = true;
    counting_ = isLive();
    passesTaken_ = scene().UpdatePassesReached(*this);
    DropHook(kUpdateHook);
    scene().AddSleeper(*this);
}

bool Behaviour::SleepDrivingTransform(bool holding) {
    if (asleep_ || !transform().TakeDriver(*this, holding)) return false;
    driving_ = true;
    SleepThroughUpdates();
    return true;
}

void Behaviour::DropHook(unsigned char bit) {
    hooks_ &= ~bit;
    scene().toPrune_ |= bit;
}

void Behaviour::WakeForUpdates() {
    if (!asleep_) return;
    if (driving_) {
        CatchUpSlept();
        driving_ = false;
        transform().DropDriver();
    }
    asleep_ = false;
    scene().RemoveSleeper(*this);
    hooks_ |= kUpdateHook;
    if (isLive()) scene().Enlist(*this);
}

void Behaviour::CatchUpSlept() {
    // A driver's own moves go through its transform, which then knows them
    // from anyone else's (those wake a holding driver).
    if (driving_)
        transform().CatchUpDriver();
    else
        CatchUp();
}

Behaviour::PassSpan Behaviour::TakeSleptUpdates() {
    if (!asleep_ || !counting_) return {};
    const uint64_t now = scene().UpdatePassesReached(*this);
    const PassSpan span{passesTaken_, now};
    passesTaken_ = now;
    return span;
}

}  // namespace bloom
