#include "Behaviour.h"

#include "Scene.h"

namespace bloom {

void Behaviour::OnLive() {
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
    OnDisable();
    scene().NotifyUnlive(*this);
}

void Behaviour::OnDestroyed() {
    if (awoken_) OnDestroy();
}

}  // namespace bloom
