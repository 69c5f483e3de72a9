#include "Headless.h"

#include <cstdio>
#include <string>

#include "GameSession.h"
#include "InputSource.h"
#include "Trace.h"
#include "engine/core/Time.h"

namespace bloom::app {

namespace {
// A level that has not ended after this much game time is stuck.
constexpr float kLevelTimeLimit = 600.0f;
constexpr float kFrame = 1.0f / 60.0f;
}  // namespace

int RunHeadless(const Options& options) {
    Trace trace(options.tracePath, !options.quiet);
    if (!trace.ok()) {
        std::fprintf(stderr, "bloomrun: %s\n", trace.error().c_str());
        return 1;
    }
    Observe::Scope observing(trace);

    GameSession session(options);
    InputSource input(session, options, true);

    session.Start();
    const int target = options.levels > 0 ? options.levels : 1;
    float levelStart = 0;
    int done = 0;
    while (trace.levelsCompleted() + trace.levelsFailed() < target) {
        session.Frame(kFrame);
        const float now = Time::Now().time;
        if (trace.levelsCompleted() + trace.levelsFailed() != done) {
            done = trace.levelsCompleted() + trace.levelsFailed();
            levelStart = now;
        }
        if (now - levelStart > kLevelTimeLimit) {
            std::fprintf(stderr, "bloomrun: level %d did not end within %.0f s of game time (last phase: %s)\n",
                         done + 1, double(kLevelTimeLimit), trace.phase().c_str());
            return 1;
        }
    }
    if (std::string error; !input.SaveRecording(error)) {
        std::fprintf(stderr, "bloomrun: %s\n", error.c_str());
        return 1;
    }
    if (!options.quiet)
        std::printf("bloomrun: %d level(s) completed, %d failed, %.1f s of game time\n", trace.levelsCompleted(),
                    trace.levelsFailed(), double(Time::Now().time));
    return 0;
}

}  // namespace bloom::app
