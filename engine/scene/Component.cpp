#include "Component.h"

#include "GameObject.h"

namespace bloom {

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    UpdateLive();
}

void Component::UpdateLive() {
    // The cheap flags first: an object being freed need not walk its parents.
    bool now = woken_ && enabled_ && !owner_->destroyedFreeing() && owner_->activeInHierarchy();
    if (now == live_) return;
    live_ = now;
    if (now)
        OnLive();
    else
        OnUnlive();
}

}  // namespace bloom
