// Where a run's input comes from — a replayed recording, the autopilot, or the
// player's own finger — and whether it is recorded. Headless play, window play
// and screenshots all wire their session through it.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "Autopilot.h"
#include "Options.h"
#include "engine/platform/InputRecording.h"

namespace bloom::app {

class GameSession;

class InputSource {
public:
    // A replay when --replay is given, else the autopilot when `autopilot`, else
    // the finger; records when --record is given (never while replaying). Built
    // before the session starts: a recording notes what the run begins from (the
    // seed, the content's identity, the saved values, screen, culture and
    // haptics), and a replay puts the session back there (its saved values in
    // memory, so the player's own progress is neither read nor touched).
    // Throws std::runtime_error naming the file and line when the replay is bad
    // or was recorded on other content.
    InputSource(GameSession& session, const Options& options, bool autopilot);
    ~InputSource();
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    bool replaying() const { return replay_.has_value(); }
    bool piloted() const { return pilot_ != nullptr; }
    // Every frame of the replay has been played (never true when not replaying).
    bool replayEnded() const;
    // Writes the recording, with the frames played so far, when one was asked
    // for; false with `error` set when it fails.
    bool SaveRecording(std::string& error);

private:
    GameSession& session_;
    std::string recordPath_;
    std::optional<InputRecording> replay_;
    InputRecording recording_;
    std::unique_ptr<Autopilot> pilot_;
};

}  // namespace bloom::app
