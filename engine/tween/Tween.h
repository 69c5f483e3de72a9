// A handle to one tween: a small value naming a slot of the tween manager and
// the generation of the tween in it. A default handle names no tween; a handle
// to a finished, killed or freed tween stays safe to query, modify and kill
// (it then does nothing), as long as the runtime that made it lives.
// Modifiers return the handle so that calls chain.
#pragma once
#include <cstdint>
#include <functional>

#include "Ease.h"

namespace bloom {

class TweenManager;

// How a tween repeats: each play starts again from the start value, or every
// second play runs backwards.
enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween() = default;

    // Not finished and not killed (it may still be waiting out its delay).
    bool IsActive() const;
    // Active and past its delay: its value is changing.
    bool IsPlaying() const;

    // Curve of the change; a tween that names none uses TweenManager::defaultEase.
    Tween SetEase(Ease ease) const;
    // Seconds of game time before the tween starts and reads its start value.
    // Only takes effect before the tween has started; negative counts as 0.
    Tween SetDelay(float seconds) const;
    // The end value becomes an offset added to the start value read when the
    // tween starts. Only takes effect before the tween has started.
    Tween SetRelative(bool relative = true) const;
    // Plays the tween `count` times in all (-1: forever); completion fires
    // after the last play. A tween of no duration plays once.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // Called after every change of the value, the last one included.
    Tween OnUpdate(std::function<void()> callback) const;
    // Called once, after the last update, when the tween reaches its end.
    Tween OnComplete(std::function<void()> callback) const;

    // Stops the tween where it stands and fires nothing; with `complete` it
    // first jumps to the end value and fires OnUpdate then OnComplete.
    void Kill(bool complete = false) const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenManager;
    Tween(TweenManager* manager, uint32_t index, uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}

    TweenManager* manager_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace bloom
