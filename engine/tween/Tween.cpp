/*
 * Each method resolves the handle to its live slot on every call and does nothing if that fails.
 * Freeing a slot raises its generation, so an old handle cannot reach the tween that reuses it.
 * Modifiers write straight into the slot.
 */
#include "Tween.h"

#include <algorithm>

#include "TweenManager.h"

namespace bloom {

bool Tween::IsActive() const { return manager_ && manager_->Resolve(*this); }

bool Tween::IsPlaying() const {
    auto* s = manager_ ? manager_->Resolve(*this) : nullptr;
    return s && s->state == TweenManager::State::Playing;
}

Tween Tween::SetEase(Ease ease) const {
    if (auto* s = manager_ ? manager_->Resolve(*this) : nullptr) s->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    auto* s = manager_ ? manager_->Resolve(*this) : nullptr;
    // Begin clears the delay and hands `relative` to the step once, so both are settled while the
    // tween still waits.
    if (s && s->state == TweenManager::State::Waiting) s->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    auto* s = manager_ ? manager_->Resolve(*this) : nullptr;
    if (s && s->state == TweenManager::State::Waiting) s->relative = relative;
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (auto* s = manager_ ? manager_->Resolve(*this) : nullptr) {
        // Any negative count becomes -1 and 0 becomes 1.
        s->loops = count < 0 ? -1 : std::max(count, 1);
        s->yoyo = type == LoopType::Yoyo;
    }
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (auto* s = manager_ ? manager_->Resolve(*this) : nullptr) {
        // Read before the move empties `callback`; the manager calls onUpdate on this flag alone.
        s->hasUpdate = bool(callback);
        manager_->BodyAt(index_).onUpdate = std::move(callback);
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (manager_ && manager_->Resolve(*this)) manager_->BodyAt(index_).onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) const {
    if (manager_ && manager_->Resolve(*this)) manager_->KillSlot(index_, complete);
}

}  // namespace bloom
