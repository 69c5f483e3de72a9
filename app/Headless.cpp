#include "Headless.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameSession.h"
#include "InputSource.h"
#include "Trace.h"
#include "engine/Runtime.h"
#include "engine/core/Time.h"

namespace bloom::app {

namespace {
// A level that has not ended after this much game time is stuck.
constexpr float kLevelTimeLimit = 600.0f;
constexpr float kFrame = 1.0f / 60.0f;

Trace::Report ReportOf(const Options& o) {
    if (o.json) return Trace::Report::Json;
    return o.quiet ? Trace::Report::Table : Trace::Report::Full;
}

// Passes every event on to the trace. The trace counts a level as ended when
// the scene reload after it is reported; once that is the last level asked
// for, the run is over, so the runtime is told not to build a level nobody
// will play (nor to take down the one just played).
class LastLevelWatch : public ObserverSink {
public:
    LastLevelWatch(Trace& trace, Runtime& runtime, int levels) : trace_(trace), runtime_(runtime), levels_(levels) {}
    void OnObserved(const ObservedEvent& e) override {
        trace_.OnObserved(e);
        if (e.kind == "scene" && trace_.levelsCompleted() + trace_.levelsFailed() >= levels_) runtime_.RequestQuit();
    }

private:
    Trace& trace_;
    Runtime& runtime_;
    int levels_;
};
}  // namespace

int RunHeadless(const Options& options, HeadlessEnd end) {
    Trace trace(options.tracePath, ReportOf(options));
    if (!trace.ok()) {
        std::fprintf(stderr, "bloomrun: %s\n", trace.error().c_str());
        return 1;
    }
    GameSession session(options);
    InputSource input(session, options, true);
    // A replay plays exactly the frames it recorded; otherwise the levels asked for.
    const int target = options.levels > 0 ? options.levels : 1;
    LastLevelWatch watch(trace, session.runtime(), input.replaying() ? INT_MAX : target);
    Observe::Scope observing(watch);

    session.Start();
    auto done = [&] {
        return input.replaying() ? input.replayEnded() : trace.levelsCompleted() + trace.levelsFailed() >= target;
    };
    float levelStart = 0;
    int ended = 0;
    while (!done()) {
        session.Frame(kFrame);
        const float now = Time::Now().time;
        if (trace.levelsCompleted() + trace.levelsFailed() != ended) {
            ended = trace.levelsCompleted() + trace.levelsFailed();
            levelStart = now;
        }
        if (now - levelStart > kLevelTimeLimit) {
            std::fprintf(stderr, "bloomrun: level %d did not end within %.0f s of game time (last phase: %s)\n",
                         ended + 1, double(kLevelTimeLimit), trace.phase().c_str());
            return 1;
        }
    }
    if (std::string error; !input.SaveRecording(error)) {
        std::fprintf(stderr, "bloomrun: %s\n", error.c_str());
        return 1;
    }
    trace.Finish();
    if (std::string error; !trace.Close(error)) {
        std::fprintf(stderr, "bloomrun: %s\n", error.c_str());
        return 1;
    }
    if (!options.quiet && !options.json)
        std::printf("bloomrun: %d level(s) completed, %d failed, %.1f s of game time\n", trace.levelsCompleted(),
                    trace.levelsFailed(), double(Time::Now().time));
    if (end == HeadlessEnd::ExitProcess) {
        // The store and the analytics wrote through to their files as play went; stdout may still hold the report.
        const bool flushed = std::fflush(nullptr) == 0;
        std::_Exit(flushed ? 0 : 1);
    }
    return 0;
}

}  // namespace bloom::app
