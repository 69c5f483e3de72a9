// bloomrun in the browser: the page (web/index.html) loads this with its URL
// switches as arguments and the content preloaded under /content.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <exception>

#include "WebGame.h"
#include "app/Options.h"

using bloom::app::WebGame;

namespace {
// clang-format off
EM_JS(void, bloom_page_failed, (const char* message), { if (Module.onFailed) Module.onFailed(UTF8ToString(message)); });
// clang-format on
}  // namespace

extern "C" {
// What the page's tests and benchmark read (WebGame::StateJson); "{}" before the game runs.
EMSCRIPTEN_KEEPALIVE const char* bloom_state() { return WebGame::Current() ? WebGame::Current()->StateJson().c_str() : "{}"; }
EMSCRIPTEN_KEEPALIVE void bloom_resume() {
    if (WebGame::Current()) WebGame::Current()->Resume();
}
EMSCRIPTEN_KEEPALIVE void bloom_page_hide() {
    if (WebGame::Current()) WebGame::Current()->Flush();
}

// Makes the game, or tells the page why it cannot. The one place the web
// build catches exceptions (the build allows no other: catching costs size).
EMSCRIPTEN_KEEPALIVE int bloom_start(int argc, char** argv) {
    bloom::app::ParseResult parsed = bloom::app::ParseOptions(argc, argv);
    if (!parsed.options) {
        bloom_page_failed(parsed.error.c_str());
        return 2;
    }
    bloom::app::Options options = *parsed.options;
    options.contentDir = "/content";
    try {
        // The game lives as long as the page: made once, never freed.
        static WebGame* game = new WebGame(options);
        emscripten_request_animation_frame_loop(
            [](double now, void*) -> EM_BOOL {
                game->Frame(now);
                return EM_TRUE;
            },
            nullptr);
    } catch (const std::exception& e) {
        bloom_page_failed(e.what());
        return 1;
    }
    return 0;
}
}

int main(int argc, char** argv) { return bloom_start(argc, argv); }
