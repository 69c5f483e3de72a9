/*
 * Keeps the music asked for apart from the switch, so a loop requested while sound is off starts
 * once it is on again. The virtual hooks do the actual playing.
 */
#include "Audio.h"

#include "../core/FloatText.h"
#include "../core/Observe.h"

namespace bloom {

void AudioDevice::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!on) {
        // music_ stays untouched here, because StartMusic reads it when the switch goes back on.
        StopEffects();
        SetLoop("");
        return;
    }
    StartMusic();
}

void AudioDevice::Play(std::string_view name, float pitch) {
    if (!enabled_) return;
    StartEffect(name, pitch);
    if (Observe::Enabled()) {
        char text[32];
        const int n = FormatFloat(pitch, text);
        Observe::Emit("sound", "", name, std::string_view(text, size_t(n)));
    }
}

void AudioDevice::PlayMusic(std::string_view name) {
    if (name == music_) return;
    music_ = name;
    if (enabled_) StartMusic();
}

void AudioDevice::StartMusic() {
    SetLoop(music_);
    if (!music_.empty()) Observe::Emit("sound", "", music_, "loop");
}

void AudioDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    Hold(paused);
}

}  // namespace bloom
