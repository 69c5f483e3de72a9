// The speakers: short effects and one music loop, named as in the game's
// sound bank, behind one global on/off switch (the player's sound setting).
// Each effect played is reported to Observe as ("sound", "", name, pitch), and
// the music's start as ("sound", "", name, "loop"); nothing is reported, or
// heard, while the switch is off. Pausing holds what sounds (effects and
// music) until it is let go; effects started while paused (a button's tap)
// play as usual.
#pragma once
#include <string>
#include <string_view>

namespace bloom {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // The global switch; on until switched off. Off silences every voice and the
    // music; on again brings back the music that was asked for.
    void SetEnabled(bool on);
    bool enabled() const { return enabled_; }
    // One effect at `pitch` (1: as rendered, 2: an octave up); nothing when switched off.
    void Play(std::string_view name, float pitch = 1.0f);
    // Starts the named loop, in place of any other; the same loop asked again plays on.
    void PlayMusic(std::string_view name);
    // The loop asked for ("" none).
    const std::string& music() const { return music_; }
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

private:
    void StartMusic();
    virtual void StartEffect(std::string_view name, float pitch) = 0;
    // Plays the loop `name` round and round (empty: no music).
    virtual void SetLoop(std::string_view name) = 0;
    // Silences every effect now sounding.
    virtual void StopEffects() = 0;
    virtual void Hold(bool paused) = 0;

    bool enabled_ = true;
    bool paused_ = false;
    std::string music_;
};

// The device of headless runs and tests: plays nothing, counts what it was asked to play.
class SilentAudio : public AudioDevice {
public:
    int effectCount() const { return effects_; }
    const std::string& lastEffect() const { return last_; }
    // The loop that would be heard now ("" none).
    const std::string& sounding() const { return loop_; }

private:
    void StartEffect(std::string_view name, float) override {
        ++effects_;
        last_ = name;
    }
    void SetLoop(std::string_view name) override { loop_ = name; }
    void StopEffects() override {}
    void Hold(bool) override {}

    int effects_ = 0;
    std::string last_;
    std::string loop_;
};

}  // namespace bloom
