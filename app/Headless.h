// Headless play: the game on autopilot (or a replayed recording) at a fixed
// 1/60 s frame, printing each phase of a level as it happens.
#pragma once
#include "Options.h"

namespace bloom::app {

// What a headless run does once its levels are played and everything it
// writes (saves, analytics, the trace, the report) is written and flushed:
// returns its exit code, or ends the process at once with it. Ending at once
// skips taking the scene and the content down piece by piece, which nothing
// outside the process could see; a program under a leak checker returns.
enum class HeadlessEnd { Return, ExitProcess };

// Plays options.levels levels (at least one); returns the process exit code.
int RunHeadless(const Options& options, HeadlessEnd end = HeadlessEnd::Return);

}  // namespace bloom::app
