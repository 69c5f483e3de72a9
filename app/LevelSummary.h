// What one level came to: the figures a player (or a balance report) reads
// off it, gathered while it is played. A LevelSummaryBuilder follows a run's
// game-visible events, reads the managers at the moments that settle each
// figure, and completes one summary when a level ends in Success or Fail.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Observe.h"

namespace bloom::app {

struct LevelSummary {
    int level = 0;                      // the level number (as level_started reported it)
    bool success = false;               // Success, else Fail
    int flowers = 0;                    // flowers the woman carried at the hand-over (or at a fail before it)
    std::string rank;                   // her rank's name at the hand-over (or at a fail before it)
    int bouquetsSent = 0;               // bouquets on the hand when the runner half began
    int bouquetsAtFinish = 0;           // bouquets in the stack when the level end was reached
    float multiplier = 0;               // the multiplier cube used last (0: none)
    int moneyPieces = 0;                // pieces in the money column
    int topValue = 0;                   // label of the highest earning box the column reached, in $ (0: none)
    int obstacleHits = 0;               // obstacles hit, in both halves
    std::vector<std::string> gateChoice;  // per gate along the track: "good", "bad" or "none"
    float seconds = 0;                  // game seconds from the level's scene load to its end

    // One JSON object: {"level":…,"result":"success"|"fail",…} in the field order above.
    std::string ToJson() const;
    // One line for people: "level 2  success  Pro  14 sent  12 at finish  x7  1340$  2 hits  gates good  61.8 s".
    std::string ToLine() const;
};

class LevelSummaryBuilder {
public:
    // Reads one event at game time `now`, while the scene that raised it still
    // exists. True when it ended a level: `last()` then holds its summary.
    bool Take(const ObservedEvent& e, float now);
    const LevelSummary& last() const { return last_; }

private:
    // Reads what the level end settled: multiplier, money column, gates.
    void ReadEnd();
    void ReadWoman();

    LevelSummary current_;
    LevelSummary last_;
    float loadedAt_ = 0;
    std::vector<std::string> gateEvents_;  // choices in the order the gates were decided
    bool handedOver_ = false;
};

}  // namespace bloom::app
