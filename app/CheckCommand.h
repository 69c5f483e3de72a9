// The `bloomrun check [FILES]` command: checks the named level files, or with
// none every level the scene "Game" lists, prints one line per problem and a
// summary, and returns the exit code (0 when nothing would break play).
#pragma once
#include "Options.h"

namespace bloom::app {

int RunCheck(const Options& options);

}  // namespace bloom::app
