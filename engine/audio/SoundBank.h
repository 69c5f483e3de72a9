// The game's sounds by name, rendered once when the bank is filled: what a
// sound device loads at start-up.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Synth.h"

namespace bloom::audio {

struct Sound {
    std::string name;
    std::vector<int16_t> samples;  // mono, kSampleRate a second
    bool loop = false;             // music: plays round until stopped
    float seconds() const { return float(samples.size()) / float(kSampleRate); }
};

class SoundBank {
public:
    // Renders `recipe` now and keeps it under `name` (a loop when the recipe has a loop length);
    // a name given again replaces the earlier sound.
    void Add(std::string_view name, const Recipe& recipe);
    // The sound of that name; none when there is no such sound.
    const Sound* Find(std::string_view name) const;
    const std::vector<Sound>& sounds() const { return sounds_; }

private:
    std::vector<Sound> sounds_;
};

}  // namespace bloom::audio
