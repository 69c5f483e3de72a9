/*
 * Keeps rendered sounds in a flat list with one entry per name, searched linearly by exact match.
 */
#include "SoundBank.h"

namespace bloom::audio {

void SoundBank::Add(std::string_view name, const Recipe& recipe) {
    Sound sound{std::string(name), Render(recipe), recipe.loopLength > 0};
    for (Sound& s : sounds_)
        if (s.name == name) {
            s = std::move(sound);
            return;
        }
    // Growth may move the list, so pointers from an earlier Find do not outlive this.
    sounds_.push_back(std::move(sound));
}

const Sound* SoundBank::Find(std::string_view name) const {
    for (const Sound& s : sounds_)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace bloom::audio
