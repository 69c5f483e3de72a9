// The speakers of the desktop (and, through Emscripten's OpenAL over WebAudio,
// of the web page): every sound of the game's bank in an OpenAL buffer, a
// fixed set of voices for effects under the bank's voice limit, and one more
// voice for the music loop. Only core OpenAL 1.1 calls, so that both hosts
// build the same code; the desktop loads the library on the first Open.
#pragma once
#include <AL/alc.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/audio/VoicePool.h"
#include "engine/platform/Audio.h"

namespace bloom::app {

class OpenALAudio : public AudioDevice {
public:
    // Effects that may sound at once; a burst beyond it cuts off the oldest.
    static constexpr int kVoices = 12;

    // Opens the default output device and loads every sound of `bank`; none
    // when there is no device or it refuses the sounds (the game then plays silent).
    static std::unique_ptr<OpenALAudio> Open(const audio::SoundBank& bank);
    ~OpenALAudio() override;
    OpenALAudio(const OpenALAudio&) = delete;
    OpenALAudio& operator=(const OpenALAudio&) = delete;

private:
    struct Loaded {
        std::string name;
        unsigned buffer = 0;
    };
    OpenALAudio() : pool_(kVoices) {}
    unsigned BufferOf(std::string_view name) const;
    void StartEffect(std::string_view name, float pitch) override;
    void SetLoop(std::string_view name) override;
    void StopEffects() override;
    void Hold(bool paused) override;

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<Loaded> buffers_;
    std::vector<unsigned> voices_;  // the effects' sources
    unsigned music_ = 0;            // the loop's source
    audio::VoicePool pool_;
};

}  // namespace bloom::app
