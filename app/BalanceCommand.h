// The `bloomrun balance [LEVELS] --runs R --skill 0,0.5,1` command: plays each
// level (every shipped one by default) R times per skill with different seeds,
// spread over one process per core, with a progress line while it runs; then
// prints the table and the flags and writes the CSV and the chart.
#pragma once
#include "Options.h"

namespace bloom::app {

int RunBalance(const Options& options);

}  // namespace bloom::app
