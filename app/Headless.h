// Headless play: the game on autopilot (or a replayed recording) at a fixed
// 1/60 s frame, printing each phase of a level as it happens.
#pragma once
#include "Options.h"

namespace bloom::app {

// Plays options.levels levels (at least one); returns the process exit code.
int RunHeadless(const Options& options);

}  // namespace bloom::app
