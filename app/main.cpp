// bloomrun: plays the game in a window where there is a display, on autopilot
// where there is none; `bloomrun check` reports what would break play in levels.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "CheckCommand.h"
#include "Headless.h"
#include "Options.h"

int main(int argc, char** argv) {
    using namespace bloom::app;
    ParseResult parsed = ParseOptions(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "bloomrun: %s\n%s", parsed.error.c_str(), UsageText());
        return 2;
    }
    Options options = *parsed.options;
    if (options.mode == Options::Mode::Help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    try {
        if (options.mode == Options::Mode::Check) return RunCheck(options);
        const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
        if (!display && !options.headless) {
            options.headless = true;
            if (!options.quiet) std::printf("bloomrun: no display, playing on autopilot\n");
        }
        if (!options.headless && !options.quiet)
            std::printf("bloomrun: the window is not built yet, playing on autopilot\n");
        options.headless = true;
        return RunHeadless(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bloomrun: %s\n", e.what());
        return 1;
    }
}
