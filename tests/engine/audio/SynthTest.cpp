#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/Synth.h"
#include "engine/audio/VoicePool.h"

using namespace bloom::audio;

namespace {

int Peak(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    return peak;
}

Tone Held(float at, float length, float hz, float gain) {
    Tone t;
    t.at = at;
    t.length = length;
    t.fromHz = t.toHz = hz;
    t.gain = gain;
    return t;
}

}  // namespace

TEST(Synth, SoundLastsToItsLastToneAndTheSameRecipeGivesTheSameSamples) {
    Tone noise = Held(0.05f, 0.1f, 22050, 0.3f);
    noise.wave = Wave::Noise;
    const Recipe r{{Held(0, 0.1f, 440, 0.5f), noise}};
    const std::vector<int16_t> a = Render(r, 1000);
    EXPECT_EQ(a.size(), 150u);
    EXPECT_EQ(a, Render(r, 1000));
    // Every tone rises from silence and fades out at its end, so nothing clicks.
    EXPECT_EQ(a.front(), 0);
    EXPECT_EQ(a.back(), 0);
}

TEST(Synth, LoudMixIsScaledDownAsAWholeRatherThanClipped) {
    struct Case {
        float gain;
        int tones;
        int peak;  // expected loudest sample
    } cases[] = {
        {0.5f, 1, int(0.5f * 32767)},       // quiet enough: as written
        {0.8f, 3, int(kHeadroom * 32767)},  // three in phase would reach 2.4: scaled to the headroom
    };
    for (const Case& c : cases) {
        Recipe r;
        for (int i = 0; i < c.tones; ++i) r.tones.push_back(Held(0, 0.5f, 10, c.gain));
        EXPECT_NEAR(Peak(Render(r, 8000)), c.peak, 40) << c.gain << " x " << c.tones;
    }
}

TEST(Synth, LoopIsExactlyItsLengthAndATonePastItsEndWrapsToTheStart) {
    Recipe r;
    r.loopLength = 1.0f;
    r.tones.push_back(Held(0.9f, 0.3f, 50, 0.5f));  // 0.9 .. 1.2 s: the last 0.2 s play at 0 .. 0.2 s
    const std::vector<int16_t> s = Render(r, 1000);
    ASSERT_EQ(s.size(), 1000u);
    const auto loudIn = [&](int from, int to) {
        return Peak(std::vector<int16_t>(s.begin() + from, s.begin() + to)) > 1000;
    };
    EXPECT_TRUE(loudIn(0, 190));
    EXPECT_FALSE(loudIn(210, 890));
    EXPECT_TRUE(loudIn(905, 1000));
}

TEST(VoicePool, NewEffectTakesAQuietVoiceElseCutsOffTheOldest) {
    VoicePool pool(3);
    bool sounding[3] = {false, false, false};
    auto take = [&] {
        const int v = pool.Take([&](int i) { return sounding[i]; });
        sounding[v] = true;
        return v;
    };
    EXPECT_EQ(take(), 0);
    EXPECT_EQ(take(), 1);
    EXPECT_EQ(take(), 2);
    EXPECT_EQ(take(), 0);  // all busy: voice 0 started longest ago
    EXPECT_EQ(take(), 1);
    sounding[2] = false;  // voice 2 fell quiet: it is taken before the oldest busy one
    EXPECT_EQ(take(), 2);
    EXPECT_EQ(take(), 0);
}
