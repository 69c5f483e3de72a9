// bloomrun: plays the game in a window where there is a display, on autopilot
// where there is none; `bloomrun check` reports what would break play in levels,
// `bloomrun generate` lays out levels and `bloomrun balance` plays them to see how they go.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "BalanceCommand.h"
#include "CheckCommand.h"
#include "GenerateCommand.h"
#include "Headless.h"
#include "LargePages.h"
#include "Options.h"
#if BLOOM_RENDER
#include "Screenshot.h"
#include "Window.h"
#endif

namespace {
// A leak checker looks at what is left when the program returns, so such a
// build takes everything down; others end the process as soon as all is written.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_LEAK__)
constexpr auto kHeadlessEnd = bloom::app::HeadlessEnd::Return;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
constexpr auto kHeadlessEnd = bloom::app::HeadlessEnd::Return;
#else
constexpr auto kHeadlessEnd = bloom::app::HeadlessEnd::ExitProcess;
#endif
#else
constexpr auto kHeadlessEnd = bloom::app::HeadlessEnd::ExitProcess;
#endif
}  // namespace

int main(int argc, char** argv) {
    using namespace bloom::app;
    // A level and its pools take some 15 MiB of fresh memory at start.
    ReserveHeapInLargePages(size_t(32) << 20);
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
        if (options.mode == Options::Mode::Generate) return RunGenerate(options);
        if (options.mode == Options::Mode::Balance) return RunBalance(options);
        if (!options.screenshotPath.empty()) {
#if BLOOM_RENDER
            return RunScreenshot(options);
#else
            std::fprintf(stderr, "bloomrun: this build has no renderer (BLOOM_RENDER off), so no screenshots\n");
            return 1;
#endif
        }
        const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
        if (!display && !options.headless) {
            options.headless = true;
            if (!options.quiet && !options.json) std::printf("bloomrun: no display, playing on autopilot\n");
        }
#if BLOOM_RENDER
        if (!options.headless) {
            try {
                return RunWindow(options);
            } catch (const NoWindow& e) {
                if (!options.quiet && !options.json) std::printf("bloomrun: %s; playing on autopilot\n", e.what());
                options.headless = true;
            }
        }
#else
        if (!options.headless && !options.quiet && !options.json)
            std::printf("bloomrun: this build has no window (BLOOM_RENDER off), playing on autopilot\n");
        options.headless = true;
#endif
        return RunHeadless(options, kHeadlessEnd);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bloomrun: %s\n", e.what());
        return 1;
    }
}
