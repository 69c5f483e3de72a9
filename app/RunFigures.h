// The figures of one played level, read from what the game shows while it
// runs: its phases and the woman's animator triggers as they are reported, and
// the hand's stack, the gates and the level end looked at once a frame. The
// balance report reads every run through this one reader.
#pragma once
#include <string>

#include "engine/core/Observe.h"

namespace bloom::app {

struct RunResult {
    bool ended = false;       // the level was completed or failed
    bool success = false;     // completed (a lost level is a failure)
    int rank = 0;             // the woman's rank at the hand-over, 1 ("Noob") .. 5 ("Legend"); 0: never handed over
    int bouquets = 0;         // bouquets on the hand when it reached the level end
    float multiplier = 0;     // the highest multiplier cube a bouquet reached (0: none)
    int money = 0;            // value of the earning box the money column rose to, in $
    int obstacleHits = 0;     // obstacles met by the woman and by the hand's stack
    int wrongDoors = 0;       // weather gates passed through the wrong door
    float levelTime = 0;      // seconds of game time from the start of play to the end of the level
};

class RunFigures : public ObserverSink {
public:
    // Starts a new run at game time `now`.
    void Begin(float now);
    void OnObserved(const ObservedEvent& e) override;
    // Looks at the scene once after each frame.
    void Sample();
    const RunResult& result() const { return result_; }

private:
    void Finish(bool success);
    RunResult result_;
    float startedAt_ = 0;
    bool playing_ = false;
    int stacked_ = 0;
};

}  // namespace bloom::app
