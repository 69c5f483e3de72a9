#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace bloom::audio {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kFadeOut = 0.004f;  // seconds of the closing fade of every tone

// One value of the wave at phase p (in turns, 0..1).
float WaveAt(Wave w, float p) {
    switch (w) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Triangle:
            return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Square:
            return p < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2 * p - 1;
        case Wave::Noise:
            return 0;  // drawn by the caller
    }
    return 0;
}

// A small generator of its own, so that noise is the same on every host.
struct NoiseStream {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 23) - 1.0f;
    }
};

// Level of the tone at `s` seconds in; `step` is one sample's time, so the last sample is silent.
float Envelope(const Tone& t, float s, float step) {
    float level = 1;
    if (t.attack > 0 && s < t.attack)
        level = s / t.attack;
    else if (t.decay > 0)
        level = std::exp(-(s - t.attack) / t.decay);
    const float left = t.length - step - s;
    if (left < kFadeOut) level *= std::max(left, 0.0f) / kFadeOut;
    return level;
}

void AddTone(const Tone& t, std::vector<float>& mix, int rate, bool loop) {
    const int first = int(std::lround(t.at * float(rate)));
    const int count = int(std::lround(t.length * float(rate)));
    if (count <= 0 || mix.empty()) return;
    const float ratio = t.toHz > 0 && t.fromHz > 0 ? t.toHz / t.fromHz : 1.0f;
    NoiseStream noise{t.seed * 2654435761u + 1u};
    float held = noise.Next();
    float phase = 0;
    for (int i = 0; i < count; ++i) {
        const float s = float(i) / float(rate);
        float hz = t.fromHz * std::pow(ratio, s / t.length);
        if (t.vibratoDepth > 0) hz *= 1.0f + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * s);
        float v;
        if (t.wave == Wave::Noise) {
            // Held noise changes value `hz` times a second; at the sample rate and above it is white.
            phase += hz / float(rate);
            if (phase >= 1 || hz >= float(rate)) {
                phase -= std::floor(phase);
                held = noise.Next();
            }
            v = held;
        } else {
            v = WaveAt(t.wave, phase);
            phase += hz / float(rate);
            phase -= std::floor(phase);
        }
        int at = first + i;
        if (at >= int(mix.size())) {
            if (!loop) break;
            at %= int(mix.size());
        }
        mix[size_t(at)] += v * t.gain * Envelope(t, s, 1.0f / float(rate));
    }
}

}  // namespace

std::vector<int16_t> Render(const Recipe& recipe, int sampleRate) {
    float seconds = recipe.loopLength;
    if (seconds <= 0)
        for (const Tone& t : recipe.tones) seconds = std::max(seconds, t.at + t.length);
    std::vector<float> mix(size_t(std::max(0L, std::lround(seconds * float(sampleRate)))), 0.0f);
    for (const Tone& t : recipe.tones) AddTone(t, mix, sampleRate, recipe.loopLength > 0);

    float peak = 0;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    const float scale = peak > kHeadroom ? kHeadroom / peak : 1.0f;
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) out[i] = int16_t(std::lround(mix[i] * scale * 32767.0f));
    return out;
}

}  // namespace bloom::audio
