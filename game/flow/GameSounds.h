// The game's sounds: the name of every effect and of the music loop, and the
// recipe the synthesiser renders for each (small oscillators and envelopes,
// no sample files). Every effect lasts under half a second; the music is a
// light loop of four bars.
#pragma once
#include <string_view>

#include "engine/audio/SoundBank.h"

namespace bloom {

struct GameSounds {
    static constexpr std::string_view kFlower = "flower";         // a flower picked (pitch rises with a streak)
    static constexpr std::string_view kRankUp = "rank_up";        // the woman's rank goes up
    static constexpr std::string_view kRankDown = "rank_down";    // and down
    static constexpr std::string_view kHit = "hit";               // the woman meets an obstacle
    static constexpr std::string_view kDoorRight = "door_right";  // the right door of a gate
    static constexpr std::string_view kDoorWrong = "door_wrong";  // the wrong one
    static constexpr std::string_view kThrow = "throw";           // a bouquet thrown at the hand-over
    static constexpr std::string_view kCatch = "catch";           // and caught by the hand
    static constexpr std::string_view kConvert = "convert";       // a converter machine raises a bouquet
    static constexpr std::string_view kKnock = "knock";           // bouquets knocked off the stack
    static constexpr std::string_view kCube = "cube";             // a bouquet lands on a cube (pitch rises with it)
    static constexpr std::string_view kMoney = "money";           // the money column rises
    static constexpr std::string_view kSuccess = "success";       // the level is won
    static constexpr std::string_view kTap = "tap";               // a button is pressed
    static constexpr std::string_view kMusic = "music";           // the loop under everything

    // Every sound above, rendered.
    static audio::SoundBank MakeBank();

    // Pitch of a flower picked `streak` picks into a quick run (0: the first): a
    // semitone higher each, at most an octave.
    static float StreakPitch(int streak);
    // Pitch of a bouquet landing on cube x`multiplier`: up the major scale from x1.
    static float CubePitch(float multiplier);
};

}  // namespace bloom
