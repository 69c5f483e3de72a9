/*
 * Builds the game's sound bank, looks up each listed name and measures its raw samples, then
 * checks two pitch curves. Peak limits apply to all sounds. After that the music is held to
 * looping rules and the rest to rules for short one-shot effects. The pitch test compares
 * neighbouring steps and a few fixed points, so the exact shape of the curves stays open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/audio/Synth.h"
#include "game/flow/GameSounds.h"

using namespace bloom;

TEST(GameSounds, EveryEffectIsAudibleUnclippedAndShortAndTheMusicLoops) {
    const audio::SoundBank bank = GameSounds::MakeBank();
    const std::string_view names[] = {GameSounds::kFlower,  GameSounds::kRankUp,    GameSounds::kRankDown,
                                      GameSounds::kHit,     GameSounds::kDoorRight, GameSounds::kDoorWrong,
                                      GameSounds::kThrow,   GameSounds::kCatch,     GameSounds::kConvert,
                                      GameSounds::kKnock,   GameSounds::kCube,      GameSounds::kMoney,
                                      GameSounds::kSuccess, GameSounds::kTap,       GameSounds::kMusic};
    // Together with the lookups below, this keeps the list complete: a sound added to the bank but
    // not listed here fails the count.
    EXPECT_EQ(bank.sounds().size(), std::size(names));
    for (std::string_view name : names) {
        SCOPED_TRACE(std::string(name));
        const audio::Sound* s = bank.Find(name);
        ASSERT_NE(s, nullptr);
        ASSERT_FALSE(s->samples.empty());
        int peak = 0;
        // Worked out in int, where even -32768 has a positive counterpart.
        for (int16_t v : s->samples) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 32767 / 8);                          // clearly heard
        EXPECT_LE(peak, int(audio::kHeadroom * 32767) + 1);  // never at full scale
        if (name == GameSounds::kMusic) {
            EXPECT_TRUE(s->loop);
            EXPECT_GT(s->seconds(), 4.0f);
            // Round the loop's seam the wave goes on: no jump bigger than within the music itself.
            EXPECT_LT(std::abs(int(s->samples.back()) - int(s->samples.front())), peak / 2);
        } else {
            EXPECT_FALSE(s->loop);
            EXPECT_LT(s->seconds(), 0.5f);
            EXPECT_LT(std::abs(int(s->samples.back())), peak / 20);  // ends faded out
        }
    }
}

TEST(GameSounds, StreakAndCubePitchesRiseStepByStepWithinAnOctaveOrTwo) {
    EXPECT_FLOAT_EQ(GameSounds::StreakPitch(0), 1.0f);
    EXPECT_FLOAT_EQ(GameSounds::CubePitch(1), 1.0f);
    // The rise must last through step 12, so a cap already reached at step 11 would make the two
    // equal and fail.
    for (int i = 1; i <= 12; ++i) EXPECT_GT(GameSounds::StreakPitch(i), GameSounds::StreakPitch(i - 1)) << i;
    EXPECT_FLOAT_EQ(GameSounds::StreakPitch(40), 2.0f);  // a long streak stays an octave up
    for (int x = 2; x <= 10; ++x) EXPECT_GT(GameSounds::CubePitch(float(x)), GameSounds::CubePitch(float(x - 1))) << x;
    EXPECT_LT(GameSounds::CubePitch(10), 2.6f);
}
