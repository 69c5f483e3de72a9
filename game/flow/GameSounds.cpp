/*
 * Composes the tone lists of the effects and the music loop, and works out two playback pitch
 * factors. Pluck builds a tone of steady pitch and Glide one that slides; the recipe functions
 * layer these, placing each by its start time in seconds. MakeBank then files every recipe under
 * its name. The recipes share no state and use fixed numbers and seeds, so each call describes the
 * same sounds.
 */
#include "GameSounds.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bloom {

namespace {

using audio::Recipe;
using audio::Tone;
using audio::Wave;

// Notes by name, in Hz.
constexpr float C3 = 130.81f, E3 = 164.81f, F2 = 87.31f, G2 = 98.0f, A2 = 110.0f;
constexpr float C4 = 261.63f, E4b = 311.13f, F4 = 349.23f, G4 = 392.0f, A4 = 440.0f, B4 = 493.88f;
constexpr float C5 = 523.25f, D5 = 587.33f, E5 = 659.25f, G5 = 783.99f, A5 = 880.0f;
constexpr float C6 = 1046.5f, D6 = 1174.66f, E6 = 1318.51f, G6 = 1567.98f, A6 = 1760.0f, C7 = 2093.0f;

Tone Pluck(Wave w, float at, float hz, float gain, float length, float decay) {
    Tone t;
    t.wave = w;
    t.at = at;
    // Equal start and end frequencies hold the pitch steady; Glide overwrites only the end.
    t.fromHz = t.toHz = hz;
    t.gain = gain;
    t.length = length;
    t.decay = decay;
    return t;
}

Tone Glide(Wave w, float at, float fromHz, float toHz, float gain, float length, float decay) {
    Tone t = Pluck(w, at, fromHz, gain, length, decay);
    t.toHz = toHz;
    return t;
}

Recipe Flower() {
    return {{Glide(Wave::Sine, 0, E6, G6, 0.5f, 0.09f, 0.05f), Pluck(Wave::Triangle, 0, 2 * E6, 0.12f, 0.04f, 0.02f)}};
}

Recipe RankUp() {
    Recipe r;
    const float notes[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) {
        r.tones.push_back(Pluck(Wave::Triangle, 0.07f * float(i), notes[i], 0.4f, 0.18f, 0.1f));
        // Doubling the frequency adds the note an octave up, quieter and shorter than the main
        // tone.
        r.tones.push_back(Pluck(Wave::Sine, 0.07f * float(i), 2 * notes[i], 0.12f, 0.12f, 0.06f));
    }
    return r;
}

Recipe RankDown() {
    Recipe r;
    const float notes[] = {G4, E4b, C4};
    // Notes start 0.1 s apart but last 0.15 s, so each overlaps the next by 0.05 s; the last ends
    // at 0.35 s.
    for (int i = 0; i < 3; ++i) r.tones.push_back(Pluck(Wave::Square, 0.1f * float(i), notes[i], 0.22f, 0.15f, 0.12f));
    return r;
}

Recipe Hit() {
    Tone crash = Pluck(Wave::Noise, 0, 22050, 0.45f, 0.18f, 0.05f);
    crash.seed = 7;
    return {{crash, Glide(Wave::Sine, 0, 160, 55, 0.7f, 0.25f, 0.1f)}};
}

Recipe DoorRight() {
    return {{Pluck(Wave::Sine, 0, C6, 0.4f, 0.3f, 0.15f), Pluck(Wave::Sine, 0.08f, E6, 0.35f, 0.3f, 0.15f),
             Pluck(Wave::Sine, 0.16f, G6, 0.35f, 0.3f, 0.15f), Pluck(Wave::Triangle, 0.16f, C6, 0.15f, 0.3f, 0.2f)}};
}

Recipe DoorWrong() {
    Tone first = Glide(Wave::Saw, 0, E4b, 233.08f, 0.28f, 0.2f, 0.3f);
    // Starts at 0.2 s, just as the first slide ends, and runs to 0.47 s. The sine below follows it
    // an octave lower, at half its frequencies, so a change to one pitch or time needs the same
    // change in the other.
    Tone second = Glide(Wave::Saw, 0.2f, 277.18f, 185.0f, 0.28f, 0.27f, 0.3f);
    second.vibratoHz = 7;
    second.vibratoDepth = 0.03f;
    return {{first, second, Glide(Wave::Sine, 0.2f, 138.6f, 92.5f, 0.2f, 0.27f, 0.3f)}};
}

Recipe Throw() {
    Tone whoosh = Glide(Wave::Noise, 0, 1200, 5000, 0.25f, 0.28f, 0);
    // The long attack, 0.12 s of a 0.28 s tone, makes the noise swell in instead of striking; the
    // rising sine beside it covers the same span.
    whoosh.attack = 0.12f;
    whoosh.seed = 3;
    Tone lift = Glide(Wave::Sine, 0, 300, 700, 0.15f, 0.28f, 0);
    lift.attack = 0.1f;
    return {{whoosh, lift}};
}

Recipe Catch() {
    return {{Glide(Wave::Sine, 0, 700, 350, 0.5f, 0.08f, 0.03f), Pluck(Wave::Triangle, 0, 1400, 0.2f, 0.03f, 0.01f)}};
}

Recipe Convert() {
    return {
        {Glide(Wave::Triangle, 0, C6, C7, 0.35f, 0.16f, 0.08f), Pluck(Wave::Sine, 0.06f, 3136, 0.15f, 0.1f, 0.05f)}};
}

Recipe Knock() {
    Tone rattle = Pluck(Wave::Noise, 0, 900, 0.35f, 0.12f, 0.04f);
    rattle.seed = 5;
    return {{Glide(Wave::Square, 0, 196, 98, 0.35f, 0.16f, 0.06f), rattle}};
}

Recipe Cube() { return {{Pluck(Wave::Sine, 0, C5, 0.5f, 0.22f, 0.09f), Pluck(Wave::Sine, 0, C6, 0.2f, 0.12f, 0.05f)}}; }

Recipe Money() {
    Recipe r;
    const float notes[] = {C6, D6, E6, G6, A6, C7};
    for (int i = 0; i < 6; ++i) {
        // The square notes last exactly one 0.06 s step, so they meet without overlapping, while
        // the sines run 0.02 s into the next note.
        r.tones.push_back(Pluck(Wave::Square, 0.06f * float(i), notes[i], 0.16f, 0.06f, 0.03f));
        r.tones.push_back(Pluck(Wave::Sine, 0.06f * float(i), notes[i], 0.2f, 0.08f, 0.04f));
    }
    return r;
}

Recipe Success() {
    Recipe r;
    for (float hz : {C5, E5, G5}) r.tones.push_back(Pluck(Wave::Triangle, 0, hz, 0.25f, 0.15f, 0.12f));
    // The same chord an octave higher enters at 0.15 s, as the first chord ends, and lasts until
    // 0.47 s.
    for (float hz : {C6, E6, G6}) r.tones.push_back(Pluck(Wave::Triangle, 0.15f, hz, 0.25f, 0.32f, 0.2f));
    return r;
}

Recipe Tap() { return {{Glide(Wave::Sine, 0, 1200, 800, 0.4f, 0.035f, 0.012f)}}; }

// Four bars at 112 beats a minute over C, Am, F and G: a bass on the first and
// third beats, a kick under it, a plucked arpeggio in eighths and soft ticks on
// the off-beats.
Recipe Music() {
    // About 0.536 s a beat, so a bar lasts about 2.14 s and the loop of 16 beats about 8.57 s.
    // Positions below are counted in beats, so a new tempo moves them all together, but lengths
    // given in plain seconds stay as they are.
    constexpr float beat = 60.0f / 112.0f;
    struct Bar {
        float bass;
        std::array<float, 3> chord;
    };
    const std::array<Bar, 4> bars{{{C3, {C5, E5, G5}}, {A2, {A4, C5, E5}}, {F2, {F4, A4, C5}}, {G2, {G4, B4, D5}}}};
    // Which chord tone each eighth plays (-1: rest); the last bar climbs to lead back round.
    constexpr std::array<int, 8> pattern{0, 1, 2, 1, 0, 1, 2, -1};
    constexpr std::array<int, 8> turn{0, 1, 2, 1, 2, 0, 1, 2};
    Recipe r;
    r.loopLength = 16 * beat;
    uint32_t seed = 11;
    for (size_t b = 0; b < bars.size(); ++b) {
        const float bar = float(b) * 4 * beat;
        for (int k : {0, 2}) {
            r.tones.push_back(Pluck(Wave::Triangle, bar + float(k) * beat, bars[b].bass, 0.3f, 0.9f * beat, 0.35f));
            r.tones.push_back(Glide(Wave::Sine, bar + float(k) * beat, 150, 50, 0.3f, 0.12f, 0.05f));
        }
        // The last bar, over G, takes the pattern without a rest.
        const auto& notes = b + 1 == bars.size() ? turn : pattern;
        for (int e = 0; e < 8; ++e) {
            const float at = bar + float(e) * beat / 2;
            // The rest must be skipped before the lookup: -1 cast to size_t would index far
            // outside the chord.
            if (notes[size_t(e)] >= 0) {
                const float hz = bars[b].chord[size_t(notes[size_t(e)])];
                r.tones.push_back(Pluck(Wave::Sine, at, hz, 0.16f, 0.3f, 0.12f));
                r.tones.push_back(Pluck(Wave::Triangle, at, 2 * hz, 0.04f, 0.12f, 0.05f));
            }
            if (e % 2 == 1) {
                Tone tick = Pluck(Wave::Noise, at, 22050, 0.05f, 0.04f, 0.012f);
                // Each off-beat tick takes the next seed, 11 to 26 over the sixteen ticks, so no
                // two carry the same one.
                tick.seed = seed++;
                r.tones.push_back(tick);
            }
        }
    }
    // A high answer over the last two bars, so the loop does not feel like one bar repeated.
    r.tones.push_back(Pluck(Wave::Sine, 8 * beat, A5, 0.1f, 2 * beat, 0.6f));
    r.tones.push_back(Pluck(Wave::Sine, 12 * beat, G5, 0.1f, 2 * beat, 0.6f));
    // Two octaves above E3, which is E5. It starts at beat 14, when the G5 before it ends, and
    // fills the loop to beat 16.
    r.tones.push_back(Pluck(Wave::Sine, 14 * beat, E3 * 4, 0.08f, 2 * beat, 0.6f));
    return r;
}

}  // namespace

audio::SoundBank GameSounds::MakeBank() {
    // Names and recipes are paired only here, so a new sound needs its own Add as well as its
    // name.
    audio::SoundBank bank;
    bank.Add(kFlower, Flower());
    bank.Add(kRankUp, RankUp());
    bank.Add(kRankDown, RankDown());
    bank.Add(kHit, Hit());
    bank.Add(kDoorRight, DoorRight());
    bank.Add(kDoorWrong, DoorWrong());
    bank.Add(kThrow, Throw());
    bank.Add(kCatch, Catch());
    bank.Add(kConvert, Convert());
    bank.Add(kKnock, Knock());
    bank.Add(kCube, Cube());
    bank.Add(kMoney, Money());
    bank.Add(kSuccess, Success());
    bank.Add(kTap, Tap());
    bank.Add(kMusic, Music());
    return bank;
}

// Twelve semitones double the pitch: a streak of 0 or less gives 1, 7 gives about 1.5, and 12 or
// more gives 2.
float GameSounds::StreakPitch(int streak) { return std::pow(2.0f, float(std::clamp(streak, 0, 12)) / 12.0f); }

float GameSounds::CubePitch(float multiplier) {
    // Semitones of the major scale above x1, one step per cube.
    constexpr std::array<int, 10> steps{0, 2, 4, 5, 7, 9, 11, 12, 14, 16};
    // Rounds to the nearest whole cube and clamps to the table: x1 gives step 0 and factor 1, x8
    // gives 12 semitones and factor 2, and x10 or more stays at 16 semitones, about 2.52.
    const int i = std::clamp(int(std::lround(multiplier)) - 1, 0, int(steps.size()) - 1);
    return std::pow(2.0f, float(steps[size_t(i)]) / 12.0f);
}

}  // namespace bloom
