#include "OpenALAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#ifndef __EMSCRIPTEN__
#include "engine/platform/SharedLibrary.h"
#endif

namespace bloom::app {

namespace {

// The OpenAL calls made here. On the desktop the library is loaded when a
// device is first asked for, not at start: a headless run, which never plays
// a sound, does not pay for loading it and the system's sound libraries
// behind it. The page links Emscripten's OpenAL in.
#define BLOOM_AL_CALLS(X)                                                                                          \
    X(alcOpenDevice) X(alcCreateContext) X(alcMakeContextCurrent) X(alcDestroyContext) X(alcCloseDevice)         \
    X(alGetError) X(alGenBuffers) X(alBufferData) X(alDeleteBuffers) X(alGenSources) X(alDeleteSources)          \
    X(alSourcei) X(alSourcef) X(alGetSourcei) X(alSourcePlay) X(alSourcePause) X(alSourceStop)

struct AlCalls {
#define BLOOM_AL_SLOT(name) decltype(&::name) name = nullptr;
    BLOOM_AL_CALLS(BLOOM_AL_SLOT)
#undef BLOOM_AL_SLOT
};

AlCalls gAl;

// Whether every call in gAl is there (loaded once; false for good when the library is missing).
bool LoadAl() {
    static const bool loaded = [] {
#ifdef __EMSCRIPTEN__
#define BLOOM_AL_TAKE(name) gAl.name = &::name;
        BLOOM_AL_CALLS(BLOOM_AL_TAKE)
#undef BLOOM_AL_TAKE
        return true;
#else
        const SharedLibrary library("libopenal.so.1");
        bool all = library.open();
#define BLOOM_AL_FIND(name) all = library.Find(gAl.name, #name) && all;
        BLOOM_AL_CALLS(BLOOM_AL_FIND)
#undef BLOOM_AL_FIND
        return all;
#endif
    }();
    return loaded;
}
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
    ALCdevice* device = gAl.alcOpenDevice(nullptr);
    if (saved >= 0 && null >= 0) dup2(saved, 2);
    if (null >= 0) close(null);
    if (saved >= 0) close(saved);
    return device;
}
}  // namespace

std::unique_ptr<OpenALAudio> OpenALAudio::Open(const audio::SoundBank& bank) {
    if (!LoadAl()) return nullptr;
    ALCdevice* device = OpenQuietly();
    if (!device) return nullptr;
    ALCcontext* context = gAl.alcCreateContext(device, nullptr);
    if (!context || !gAl.alcMakeContextCurrent(context)) {
        if (context) gAl.alcDestroyContext(context);
        gAl.alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenALAudio> out(new OpenALAudio());
    out->device_ = device;
    out->context_ = context;
    gAl.alGetError();
    for (const audio::Sound& s : bank.sounds()) {
        ALuint buffer = 0;
        gAl.alGenBuffers(1, &buffer);
        gAl.alBufferData(buffer, AL_FORMAT_MONO16, s.samples.data(), ALsizei(s.samples.size() * sizeof(int16_t)),
                     audio::kSampleRate);
        out->buffers_.push_back({s.name, buffer});
    }
    out->voices_.resize(kVoices);
    gAl.alGenSources(ALsizei(kVoices), out->voices_.data());
    gAl.alGenSources(1, &out->music_);
    gAl.alSourcei(out->music_, AL_LOOPING, AL_TRUE);
    gAl.alSourcef(out->music_, AL_GAIN, kMusicGain);
    // Sounds are not placed in the world: every source plays as heard at the listener.
    for (ALuint v : out->voices_) {
        gAl.alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
        gAl.alSourcef(v, AL_GAIN, kEffectGain);
    }
    gAl.alSourcei(out->music_, AL_SOURCE_RELATIVE, AL_TRUE);
    if (gAl.alGetError() != AL_NO_ERROR) return nullptr;  // the destructor frees what was made
    return out;
}

OpenALAudio::~OpenALAudio() {
    if (!context_) return;
    for (ALuint v : voices_) gAl.alSourceStop(v);
    gAl.alSourceStop(music_);
    if (!voices_.empty()) gAl.alDeleteSources(ALsizei(voices_.size()), voices_.data());
    if (music_) gAl.alDeleteSources(1, &music_);
    for (const Loaded& b : buffers_) gAl.alDeleteBuffers(1, &b.buffer);
    gAl.alcMakeContextCurrent(nullptr);
    gAl.alcDestroyContext(context_);
    gAl.alcCloseDevice(device_);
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
        gAl.alGetSourcei(voices_[size_t(i)], AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || state == AL_PAUSED;
    });
    const ALuint source = voices_[size_t(voice)];
    gAl.alSourceStop(source);
    gAl.alSourcei(source, AL_BUFFER, ALint(buffer));
    gAl.alSourcef(source, AL_PITCH, pitch > 0 ? pitch : 1.0f);
    gAl.alSourcePlay(source);
}

void OpenALAudio::SetLoop(std::string_view name) {
    gAl.alSourceStop(music_);
    const ALuint buffer = BufferOf(name);
    if (!buffer) return;
    gAl.alSourcei(music_, AL_BUFFER, ALint(buffer));
    gAl.alSourcePlay(music_);
}

void OpenALAudio::StopEffects() {
    for (ALuint v : voices_) gAl.alSourceStop(v);
}

void OpenALAudio::Hold(bool paused) {
    auto each = [&](ALuint source) {
        ALint state = AL_STOPPED;
        gAl.alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) gAl.alSourcePause(source);
        if (!paused && state == AL_PAUSED) gAl.alSourcePlay(source);
    };
    for (ALuint v : voices_) each(v);
    each(music_);
}

}  // namespace bloom::app
