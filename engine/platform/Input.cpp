/*
 * Gathers pointer and key events as they arrive and turns them into a steady state for each frame.
 * The event methods change only the feed fields; Sample copies these to the sampled fields and
 * clears the down and up marks, so each mark shows in one sample. A replay sends its events
 * through the same methods as live input. TakeFrameTime has to run before Sample in a frame, since
 * both take the coming frame to be frame_ + 1.
 */
#include "Input.h"

namespace bloom {

void Input::Record(InputEvent::Kind kind, Vec2 px, int key) {
    // An event belongs to the frame that the next Sample begins: with recordStart_ and frame_ both
    // 100, it is tagged 1.
    if (recording_) recording_->Add({frame_ + 1 - recordStart_, kind, px, key});
}

float Input::TakeFrameTime(float hostDt) {
    const long next = frame_ + 1;
    if (replay_) {
        const auto& events = replay_->events();
        // Looks ahead without moving replayNext_, because Sample still has to feed these events.
        // The last frame time due wins and holds until another comes.
        for (size_t i = replayNext_; i < events.size() && events[i].frame <= next - replayStart_; ++i)
            if (events[i].kind == InputEvent::Kind::FrameTime) replayDt_ = events[i].seconds;
        return replayDt_ < 0 ? hostDt : replayDt_;
    }
    // Only a change is recorded, so a steady frame rate adds one entry rather than one per frame.
    if (recording_ && hostDt != recordedDt_) {
        recordedDt_ = hostDt;
        recording_->Add({next - recordStart_, InputEvent::Kind::FrameTime, {}, 0, hostDt});
    }
    return hostDt;
}

void Input::PointerDown(Vec2 px) {
    Record(InputEvent::Kind::PointerDown, px, 0);
    feedPosition_ = px;
    if (feedHeld_) return;
    feedHeld_ = true;
    feedDown_ = true;
}

void Input::PointerMove(Vec2 px) {
    Record(InputEvent::Kind::PointerMove, px, 0);
    feedPosition_ = px;
}

void Input::PointerUp(Vec2 px) {
    Record(InputEvent::Kind::PointerUp, px, 0);
    feedPosition_ = px;
    if (!feedHeld_) return;
    feedHeld_ = false;
    // A press and release between two samples leave both marks set and feedHeld_ false, so a quick
    // tap is still seen.
    feedUp_ = true;
}

void Input::KeyDown(int key) {
    Record(InputEvent::Kind::KeyDown, {}, key);
    // Repeated key-downs for a held key stop here and set no new mark, though they have been
    // recorded.
    if (!Valid(key) || feedKeyHeld_[size_t(key)]) return;
    feedKeyHeld_.set(size_t(key));
    feedKeyDown_.set(size_t(key));
}

void Input::KeyUp(int key) {
    Record(InputEvent::Kind::KeyUp, {}, key);
    if (!Valid(key) || !feedKeyHeld_[size_t(key)]) return;
    feedKeyHeld_.reset(size_t(key));
    feedKeyUp_.set(size_t(key));
}

void Input::Feed(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            PointerDown(e.position);
            break;
        case InputEvent::Kind::PointerMove:
            PointerMove(e.position);
            break;
        case InputEvent::Kind::PointerUp:
            PointerUp(e.position);
            break;
        case InputEvent::Kind::KeyDown:
            KeyDown(e.key);
            break;
        case InputEvent::Kind::KeyUp:
            KeyUp(e.key);
            break;
        case InputEvent::Kind::FrameTime:  // read by TakeFrameTime
            break;
    }
}

void Input::Replay(const InputRecording* recording) {
    replay_ = recording;
    replayStart_ = frame_;
    replayNext_ = 0;
    replayDt_ = -1;
}

void Input::Sample() {
    // Replayed events are fed before the frame number moves on, so that
    // re-recording a replay tags them with the same frames.
    if (replay_) {
        const auto& events = replay_->events();
        const long next = frame_ + 1 - replayStart_;
        while (replayNext_ < events.size() && events[replayNext_].frame <= next) Feed(events[replayNext_++]);
    }
    ++frame_;
    down_ = feedDown_;
    up_ = feedUp_;
    held_ = feedHeld_;
    position_ = feedPosition_;
    keyDown_ = feedKeyDown_;
    keyUp_ = feedKeyUp_;
    keyHeld_ = feedKeyHeld_;
    feedDown_ = feedUp_ = false;
    feedKeyDown_.reset();
    feedKeyUp_.reset();
}

}  // namespace bloom
