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
    // the finger; records when --record is given (never while replaying).
    // Throws std::runtime_error naming the file and line when the replay is bad.
    InputSource(GameSession& session, const Options& options, bool autopilot);
    ~InputSource();
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    bool replaying() const { return replay_.has_value(); }
    bool piloted() const { return pilot_ != nullptr; }
    // Writes the recording when one was asked for; false with `error` set when it fails.
    bool SaveRecording(std::string& error) const;

private:
    GameSession& session_;
    std::string recordPath_;
    std::optional<InputRecording> replay_;
    InputRecording recording_;
    std::unique_ptr<Autopilot> pilot_;
};

}  // namespace bloom::app
