#include "InputSource.h"

#include <stdexcept>

#include "GameSession.h"

namespace bloom::app {

InputSource::InputSource(GameSession& session, const Options& options, bool autopilot) : session_(session) {
    Input& input = session.runtime().input();
    if (!options.replayPath.empty()) {
        std::string error;
        replay_ = InputRecording::Load(options.replayPath, error);
        if (!replay_) throw std::runtime_error(error);
        input.Replay(&*replay_);
        return;
    }
    if (!options.recordPath.empty()) {
        recordPath_ = options.recordPath;
        input.RecordTo(&recording_);
    }
    if (autopilot) {
        pilot_ = std::make_unique<Autopilot>(session, options.skill, options.seed);
        session.runtime().SetInputCallback([this] { pilot_->Feed(session_.runtime().input()); });
    }
}

InputSource::~InputSource() {
    session_.runtime().SetInputCallback(nullptr);
    session_.runtime().input().Replay(nullptr);
    session_.runtime().input().RecordTo(nullptr);
}

bool InputSource::SaveRecording(std::string& error) const {
    return recordPath_.empty() || recording_.Save(recordPath_, error);
}

}  // namespace bloom::app
