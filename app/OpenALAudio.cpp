#include "OpenALAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace bloom::app {

namespace {
// The music sits under the effects, and effects leave room for a few at once before the output clips.
constexpr float kMusicGain = 0.35f;
constexpr float kEffectGain = 0.6f;

// Opens the default device. Looking for one on a machine without sound makes
// the system's sound libraries print their search to stderr; that search is
// ours to judge, so it is kept quiet and a missing device is said once.
ALCdevice* OpenQuietly() {
    std::fflush(stderr);
    const int saved = dup(2);
    const int null = open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) dup2(null, 2);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (saved >= 0 && null >= 0) dup2(saved, 2);
    if (null >= 0) close(null);
    if (saved >= 0) close(saved);
    return device;
}
}  // namespace

std::unique_ptr<OpenALAudio> OpenALAudio::Open(const audio::SoundBank& bank) {
    ALCdevice* device = OpenQuietly();
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenALAudio> out(new OpenALAudio());
    out->device_ = device;
    out->context_ = context;
    alGetError();
    for (const audio::Sound& s : bank.sounds()) {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, s.samples.data(), ALsizei(s.samples.size() * sizeof(int16_t)),
                     audio::kSampleRate);
        out->buffers_.push_back({s.name, buffer});
    }
    out->voices_.resize(kVoices);
    alGenSources(ALsizei(kVoices), out->voices_.data());
    alGenSources(1, &out->music_);
    alSourcei(out->music_, AL_LOOPING, AL_TRUE);
    alSourcef(out->music_, AL_GAIN, kMusicGain);
    // Sounds are not placed in the world: every source plays as heard at the listener.
    for (ALuint v : out->voices_) {
        alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(v, AL_GAIN, kEffectGain);
    }
    alSourcei(out->music_, AL_SOURCE_RELATIVE, AL_TRUE);
    if (alGetError() != AL_NO_ERROR) return nullptr;  // the destructor frees what was made
    return out;
}

OpenALAudio::~OpenALAudio() {
    if (!context_) return;
    for (ALuint v : voices_) alSourceStop(v);
    alSourceStop(music_);
    if (!voices_.empty()) alDeleteSources(ALsizei(voices_.size()), voices_.data());
    if (music_) alDeleteSources(1, &music_);
    for (const Loaded& b : buffers_) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

unsigned OpenALAudio::BufferOf(std::string_view name) const {
    for (const Loaded& b : buffers_)
        if (b.name == name) return b.buffer;
    return 0;
}

void OpenALAudio::StartEffect(std::string_view name, float pitch) {
    const ALuint buffer = BufferOf(name);
    if (!buffer) return;
    const int voice = pool_.Take([this](int i) {
        ALint state = AL_STOPPED;
        alGetSourcei(voices_[size_t(i)], AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || state == AL_PAUSED;
    });
    const ALuint source = voices_[size_t(voice)];
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, ALint(buffer));
    alSourcef(source, AL_PITCH, pitch > 0 ? pitch : 1.0f);
    alSourcePlay(source);
}

void OpenALAudio::SetLoop(std::string_view name) {
    alSourceStop(music_);
    const ALuint buffer = BufferOf(name);
    if (!buffer) return;
    alSourcei(music_, AL_BUFFER, ALint(buffer));
    alSourcePlay(music_);
}

void OpenALAudio::StopEffects() {
    for (ALuint v : voices_) alSourceStop(v);
}

void OpenALAudio::Hold(bool paused) {
    auto each = [&](ALuint source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) alSourcePause(source);
        if (!paused && state == AL_PAUSED) alSourcePlay(source);
    };
    for (ALuint v : voices_) each(v);
    each(music_);
}

}  // namespace bloom::app
