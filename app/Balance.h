// The balance report: plays levels on autopilot at several skills, many runs
// each, and sums up per level and skill how the runs went, with flags for what
// a designer should look at. Playing happens in `BalancePlayer` (one game
// session, one run after another); the command spreads runs over processes.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LevelSummary.h"

namespace bloom::app {

class GameSession;

// What one run came to: the level's summary, as the trace's summary line gives
// it; none when the level did not end within the time limit (a failure).
using RunResult = std::optional<LevelSummary>;

// One run to play: the level (content path), the autopilot's skill, the seed.
struct BalanceRun {
    std::string level;
    float skill = 1;
    uint64_t seed = 1;
};

// Plays runs one after another in one session whose saved progress and
// analytics stay in memory.
class BalancePlayer {
public:
    explicit BalancePlayer(const std::string& contentDir);
    ~BalancePlayer();
    // Reads the level at content path `level`; throws DataError when it cannot be read.
    void Read(const std::string& level);
    // Plays the run to the level's end (or 600 s of game time: no summary, a failure).
    // Throws DataError when the level cannot be read.
    RunResult Play(const BalanceRun& run);

private:
    std::unique_ptr<GameSession> session_;
};

// What the runs of one level at one skill came to.
struct BalanceRow {
    std::string level;  // content path
    float skill = 0;
    int runs = 0;
    float successRate = 0;  // 0 .. 1
    // Medians: flowers and rank at the hand-over (1 "Noob" .. 5 "Legend"), bouquets at the level end,
    // multiplier, the money column's top value ($), obstacle hits, gates passed through the wrong door.
    float flowers = 0, rank = 0, bouquets = 0, multiplier = 0, money = 0, hits = 0, wrongDoors = 0;
    int bestRank = 0;                // over all runs
    float time = 0, timeSpread = 0;  // median level time and the distance between its quartiles, seconds
};

// Rows from the runs' results (`results[i]` belongs to `runs[i]`), ordered by
// the levels' first appearance, then by skill.
std::vector<BalanceRow> Summarize(const std::vector<BalanceRun>& runs, const std::vector<RunResult>& results);

// What a designer should look at, one line each ("levels/level09.json: skill changes nothing").
// Judged between the lowest and the highest skill played, and from each level to the next.
std::vector<std::string> Flags(const std::vector<BalanceRow>& rows);

// The rows as CSV with a header line.
std::string BalanceCsv(const std::vector<BalanceRow>& rows);
// The rows as a terminal table.
std::string BalanceTable(const std::vector<BalanceRow>& rows);
// A chart a browser opens as it is (SVG): the median money per level, one line per skill, over the level list.
std::string BalanceChart(const std::vector<BalanceRow>& rows);

}  // namespace bloom::app
