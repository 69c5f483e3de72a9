// engine/audio owns the game's sound as data: effects and music made of small
// oscillators and envelopes, rendered into memory once at start-up (so no
// sample files ship), the bank that holds them by name, and the voice limit
// a device mixes them under. Nothing here touches a sound device.
//
// The synthesiser: a sound is a list of tones, each a wave gliding between two
// pitches under an attack-and-decay envelope, mixed into mono 16-bit samples.
// Rendering is a pure function of the recipe: the same recipe always gives
// the same samples, on every host.
#pragma once
#include <cstdint>
#include <vector>

namespace bloom::audio {

// Samples per second of everything rendered; enough for short game effects.
constexpr int kSampleRate = 22050;
// The mix is scaled down so that its loudest sample stays at or below this share of full scale.
constexpr float kHeadroom = 0.9f;

// Noise is white (or held at `fromHz` changes a second, which gives it a pitch).
enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Tone {
    Wave wave = Wave::Sine;
    float at = 0;            // seconds from the start of the sound
    float length = 0.1f;     // seconds, attack included
    float fromHz = 440;      // pitch at the start
    float toHz = 440;        // pitch at the end: an even glide in musical steps (exponential)
    float gain = 0.5f;       // peak level, a share of full scale
    float attack = 0.004f;   // seconds from silence to the peak
    float decay = 0;         // seconds for the level to fall to 1/e after the peak; 0 holds it
    float vibratoHz = 0;     // wobble of the pitch, per second
    float vibratoDepth = 0;  // its size, a share of the pitch
    uint32_t seed = 1;       // the noise's own stream
};

struct Recipe {
    std::vector<Tone> tones;
    // 0: the sound lasts until its last tone ends. Otherwise the sound is a loop
    // of exactly this many seconds, and a tone running past its end wraps round
    // to its start, so that the loop plays on without a seam.
    float loopLength = 0;
};

// Renders the recipe at `sampleRate` samples per second. Every tone ends with
// a short fade so that it never clicks; a mix louder than kHeadroom is scaled
// down as a whole rather than clipped.
std::vector<int16_t> Render(const Recipe& recipe, int sampleRate = kSampleRate);

}  // namespace bloom::audio
