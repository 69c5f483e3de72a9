// Plays the game as a finger would: it reads what is on the track and feeds
// pointer presses, moves and releases into the runtime's input, never moving
// anything itself. Skill 1 steers well; lower skill misses more often.
#pragma once
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/core/Vec2.h"

namespace bloom {
class Input;
}

namespace bloom::app {

class GameSession;

class Autopilot {
public:
    Autopilot(GameSession& session, float skill, uint64_t seed);
    // Called once per frame, before the frame samples its input.
    void Feed(Input& input);

private:
    GameSession& session_;
    float skill_;
    Random random_;
    bool held_ = false;
    Vec2 finger_;
    float nextTapAt_ = 0;
};

}  // namespace bloom::app
