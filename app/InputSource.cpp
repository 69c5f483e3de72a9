/*
 * Picks the source of a session's input before it starts and hooks it into the runtime. A replay
 * first overwrites the session's seed, store, analytics, haptics, screen and culture, then hands
 * the recorded input over; otherwise the present state may be noted for a recording, and the
 * autopilot attached. The runtime then refers back into this object until the destructor lets go,
 * so the session must outlive it.
 */
#include "InputSource.h"

#include <stdexcept>

#include "ContentIdentity.h"
#include "GameSession.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/Screen.h"
#include "game/flow/SaveLoadManager.h"

namespace bloom::app {

namespace {

RunStart StartOf(GameSession& session, uint64_t seed) {
    Runtime& runtime = session.runtime();
    RunStart start;
    start.seed = seed;
    start.content = ContentIdentity(session.contentDir());
    start.saved = runtime.store().Entries();
    // The stored number is one below the level noted: with no entry the default gives 0 + 1 = 1,
    // and a stored 6 gives 7.
    start.level = runtime.store().GetInt(SaveLoadManager::KEY_LEVEL, 0) + 1;
    start.screenWidth = Screen::Current().width;
    start.screenHeight = Screen::Current().height;
    start.culture = Culture::Tag();
    start.haptics = runtime.haptics().IsSupported();
    return start;
}

// Puts a session that has not started yet where the recorded run began.
void Restore(GameSession& session, const RunStart& start) {
    Runtime& runtime = session.runtime();
    runtime.random().Seed(start.seed);
    runtime.SetStore(std::make_unique<MemoryKeyValueStore>(start.saved));
    runtime.SetAnalytics(std::make_unique<RecordingAnalytics>());
    runtime.SetHaptics(std::make_unique<RecordingHaptics>(start.haptics));
    Screen::Current() = Screen{start.screenWidth, start.screenHeight};
    if (!Culture::Use(start.culture))
        throw std::runtime_error("the recording's culture " + start.culture + " is not known here");
}

}  // namespace

InputSource::InputSource(GameSession& session, const Options& options, bool autopilot) : session_(session) {
    Input& input = session.runtime().input();
    if (!options.replayPath.empty()) {
        std::string error;
        replay_ = InputRecording::Load(options.replayPath, error, ContentIdentity(session.contentDir()));
        if (!replay_) throw std::runtime_error(error);
        // Must precede attaching the replay: an unknown culture throws here, and the destructor,
        // which detaches it, does not run for an object whose constructor threw.
        Restore(session, replay_->start());
        input.Replay(&*replay_);
        return;
    }
    if (!options.recordPath.empty()) {
        recordPath_ = options.recordPath;
        recording_.start() = StartOf(session, options.seed);
        input.RecordTo(&recording_);
    }
    if (autopilot) {
        pilot_ = std::make_unique<Autopilot>(session, options.skill, options.seed);
        session.runtime().SetInputCallback([this] { pilot_->Feed(session_.runtime().input()); });
    }
}

InputSource::~InputSource() {
    // The callback captures this, and the input holds pointers to replay_ and recording_, so all
    // are cleared here, before the members are destroyed.
    session_.runtime().SetInputCallback(nullptr);
    session_.runtime().input().Replay(nullptr);
    session_.runtime().input().RecordTo(nullptr);
}

bool InputSource::replayEnded() const { return replay_ && session_.runtime().input().replayEnded(); }

bool InputSource::SaveRecording(std::string& error) {
    // The path also stays empty during a replay, since the constructor returns before setting it;
    // having nothing to write counts as success.
    if (recordPath_.empty()) return true;
    recording_.SetFrames(session_.runtime().input().recordedFrames());
    return recording_.Save(recordPath_, error);
}

}  // namespace bloom::app
