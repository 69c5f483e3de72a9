// Plays whole levels in-process the way `bloomrun --headless` does: a game
// session on a fresh save folder, stepped at a fixed 1/60 s, its input fed by
// the autopilot like a finger (or by a replayed recording). Every game-visible
// event is kept in memory with the frame it happened in, and at the start of
// each phase the fixture notes what the game's managers hold.
#pragma once
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/Observe.h"
#include "engine/platform/InputRecording.h"
#include "tests/engine/platform/TempFolder.h"

namespace bloom::app {
class Autopilot;
}

namespace bloom::test {

// One game-visible event as the trace shows it, with the frame it happened in.
struct SeenEvent {
    long frame = 0;  // frames stepped so far (0: during the first scene load)
    float time = 0;  // the game clock at that moment, seconds
    std::string kind, object, name, value;
    bool operator==(const SeenEvent&) const = default;
};
void PrintTo(const SeenEvent& e, std::ostream* os);

// One level as it went, from its Ready phase on.
struct SeenLevel {
    int number = 0;                     // as reported by level_started (0: not started)
    std::map<std::string, long> phase;  // phase name -> frame it began in
    bool tapAtStart = false;            // the frame of Intro sampled a pointer press
    std::string title;                  // the level title's text when the level was Ready
    std::string rankAtHandOver;         // the woman's rank label when HandingOver began
    int rankLevelAtHandOver = 0;        // the woman's rank (1..5) when HandingOver began
    int bouquetsAtRunning = -1;         // bouquets on the hand when Running began
    bool inGameViewAtRunning = false;   // the in-game panel (not the main menu) was up when Running began
    std::string cubesUsed;              // the multiplier cubes x1 to x10 when the level ended: U used, . not
    int totalCount = -1;                // the hand's totalCount when the level ended
    bool succeeded = false;             // the level ended in Success

    // Seconds between the starts of two phases (both must have begun).
    double Between(const std::string& from, const std::string& to) const;
};

struct PlaySetup {
    float skill = 1.0f;
    unsigned long long seed = 1;
    int savedLevels = 0;                     // completed levels in the store before the scene loads
    InputRecording* record = nullptr;        // none: the input is not recorded
    const InputRecording* replay = nullptr;  // set: this input is fed instead of the autopilot
};

class LevelPlay : public ObserverSink {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Game seconds a level may take from its Ready to its reload before it counts as stuck.
    static constexpr float kLevelTimeLimit = 180.0f;

    // Wires the session on a fresh save folder and loads the scene "Game".
    explicit LevelPlay(const PlaySetup& setup = {});
    ~LevelPlay() override;
    LevelPlay(const LevelPlay&) = delete;
    LevelPlay& operator=(const LevelPlay&) = delete;

    // Steps frames until `count` more levels have been reloaded after their end
    // view (level_completed or level_failed reported). False when a level took
    // longer than kLevelTimeLimit; the play stops there.
    bool Play(int count);

    const std::vector<SeenEvent>& events() const { return events_; }
    const std::vector<SeenLevel>& levels() const { return levels_; }
    // The events of one kind, in order.
    std::vector<SeenEvent> EventsOf(const std::string& kind) const;
    app::GameSession& session() { return *session_; }
    long frame() const { return frame_; }

    void OnObserved(const ObservedEvent& e) override;

private:
    // Notes what the managers hold for the phases that began in the frame just stepped.
    void ReadPhases(size_t firstNew);

    TempFolder saveFolder_;
    std::unique_ptr<app::GameSession> session_;
    std::unique_ptr<app::Autopilot> pilot_;
    std::vector<SeenEvent> events_;
    std::vector<SeenLevel> levels_;
    long frame_ = 0;
    int reloads_ = 0;  // level_completed and level_failed reports so far
};

}  // namespace bloom::test
