// The player's input as the game reads it: one pointer (the finger, or the
// mouse) and keyboard keys. A source (the window, the autopilot, a replay)
// feeds events between frames; the runtime samples them at the start of each
// frame, and the game reads that frame's snapshot.
//
// Everything fed since the last sample belongs to the next frame. A press and
// a release fed between two frames are both seen in that one frame:
// GetPointerDown() and GetPointerUp() are then both true and GetPointer() is
// false; keys behave the same way.
#pragma once
#include <bitset>

#include "../core/Vec2.h"
#include "InputRecording.h"

namespace bloom {

// Key codes: printable keys, Enter and Escape by their ASCII code (letters in
// upper case); the arrows from 256. Codes outside 0..kKeyCount-1 are ignored.
namespace Key {
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Left = 256;
constexpr int Right = 257;
constexpr int Up = 258;
constexpr int Down = 259;
}  // namespace Key
constexpr int kKeyCount = 512;

class Input {
public:
    // Feeding, between frames. Positions are screen pixels, origin bottom-left.
    // A press while held, or a release while not held, only moves the pointer.
    void PointerDown(Vec2 px);
    void PointerMove(Vec2 px);
    void PointerUp(Vec2 px);
    void KeyDown(int key);
    void KeyUp(int key);

    // Step 1 of a frame: a replay feeds this frame's events, then everything fed
    // since the last sample becomes the frame's snapshot. Frames count from 1.
    void Sample();
    // Frames sampled so far (the current frame's number once it has sampled).
    long frame() const { return frame_; }

    // The snapshot of the current frame.
    bool GetPointerDown() const { return down_; }  // pressed during this frame
    bool GetPointerUp() const { return up_; }      // released during this frame
    bool GetPointer() const { return held_; }      // held at the end of the feeding
    Vec2 pointerPosition() const { return position_; }
    bool GetKeyDown(int key) const { return Valid(key) && keyDown_[size_t(key)]; }
    bool GetKeyUp(int key) const { return Valid(key) && keyUp_[size_t(key)]; }
    bool GetKey(int key) const { return Valid(key) && keyHeld_[size_t(key)]; }

    // Appends every event fed from now on to `recording`, tagged with the frame
    // that samples it, counted from the next frame as frame 1 (none: stop).
    // The caller keeps it alive.
    void RecordTo(InputRecording* recording) {
        recording_ = recording;
        recordStart_ = frame_;
        recordedDt_ = -1;
    }
    // Feeds `recording`'s events at the frames they carry, counted from the next
    // frame as frame 1 (none: stop). The caller keeps it alive.
    void Replay(const InputRecording* recording);
    // Called once a frame, before its sample, with the length the host gives
    // the frame: while replaying, the length recorded for this frame (`hostDt`
    // until the recording names one); while recording, keeps `hostDt` whenever
    // it differs from the last one kept, and returns it.
    float TakeFrameTime(float hostDt);
    // Frames sampled since RecordTo.
    long recordedFrames() const { return frame_ - recordStart_; }
    // A replay is set and all of its frames have been sampled.
    bool replayEnded() const { return replay_ && frame_ - replayStart_ >= replay_->frames(); }

private:
    static bool Valid(int key) { return key >= 0 && key < kKeyCount; }
    void Feed(const InputEvent& e);
    void Record(InputEvent::Kind kind, Vec2 px, int key);

    // What has been fed since the last sample.
    bool feedDown_ = false, feedUp_ = false, feedHeld_ = false;
    Vec2 feedPosition_;
    std::bitset<kKeyCount> feedKeyDown_, feedKeyUp_, feedKeyHeld_;

    // The current frame's snapshot.
    bool down_ = false, up_ = false, held_ = false;
    Vec2 position_;
    std::bitset<kKeyCount> keyDown_, keyUp_, keyHeld_;

    long frame_ = 0;
    InputRecording* recording_ = nullptr;
    long recordStart_ = 0;  // frames sampled before the recording began
    const InputRecording* replay_ = nullptr;
    long replayStart_ = 0;  // frames sampled before the replay began
    size_t replayNext_ = 0;
    float replayDt_ = -1;  // the replayed frame length in force (-1: none yet)
    float recordedDt_ = -1;  // the last frame length recorded (-1: none yet)
};

}  // namespace bloom
