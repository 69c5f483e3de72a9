#include "Screenshot.h"

#include <cstdio>
#include <string>

#include "GameSession.h"
#include "InputSource.h"
#include "Trace.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "game/flow/GameManager.h"
#include "render/OffscreenContext.h"
#include "render/PngFile.h"
#include "render/Renderer.h"

namespace bloom::app {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// Frames in a row without the game clock moving before we give up on the moment.
constexpr int kStandstillFrames = 3600;

Options ForScreenshot(Options o) {
    o.headless = true;  // recording haptics: nothing buzzes
    return o;
}
}  // namespace

ScreenshotRun::ScreenshotRun(const Options& options) : width_(options.width), height_(options.height) {
    context_ = std::make_unique<render::OffscreenContext>();
    // The game's class-wide flags outlive a session; a screenshot starts from a fresh process's values.
    GameManager::canStart = false;
    GameManager::isRunning = false;
    Screen::Current() = Screen{options.width, options.height};
    session_ = std::make_unique<GameSession>(ForScreenshot(options));
    // Time is no concern for a still: smooth edges.
    renderer_ = std::make_unique<render::Renderer>(session_->contentDir() + "/fonts/DejaVuSans-Bold.ttf", 4);
    input_ = std::make_unique<InputSource>(*session_, options, true);
    session_->Start();
}

ScreenshotRun::~ScreenshotRun() {
    session_->runtime().SetDrawCallback(nullptr);
    input_.reset();
    context_->MakeCurrent();  // the renderer's GL objects belong to this context
    renderer_.reset();
}

bool ScreenshotRun::PlayTo(double seconds) {
    context_->MakeCurrent();
    Screen::Current() = Screen{width_, height_};
    bool drawn = false;
    // The frame is drawn where a window would draw it: inside the frame, after LateUpdate.
    session_->runtime().SetDrawCallback([&] {
        if (double(Time::Now().time) + 1e-4 < seconds) return;
        renderer_->Draw(session_->scene(), width_, height_);
        drawn = true;
    });
    int still = 0;
    float last = Time::Now().time;
    while (!drawn) {
        session_->Frame(kFrame);
        const float now = Time::Now().time;
        still = now > last ? 0 : still + 1;
        last = now;
        if (still > kStandstillFrames) break;
    }
    session_->runtime().SetDrawCallback(nullptr);
    if (drawn) renderer_->ReadPixels(pixels_);
    return drawn;
}

int RunScreenshot(const Options& options) {
    Trace trace(options.tracePath, Trace::Report::None);
    if (!trace.ok()) {
        std::fprintf(stderr, "bloomrun: %s\n", trace.error().c_str());
        return 1;
    }
    Observe::Scope observing(trace);

    ScreenshotRun run(options);
    if (!run.PlayTo(options.screenshotAt)) {
        std::fprintf(stderr, "bloomrun: the game clock stopped before %.2f s of game time; no screenshot\n",
                     options.screenshotAt);
        return 1;
    }
    std::string error;
    if (!render::WritePng(options.screenshotPath, run.width(), run.height(), run.pixels(), error)) {
        std::fprintf(stderr, "bloomrun: %s\n", error.c_str());
        return 1;
    }
    if (!options.quiet)
        std::printf("bloomrun: wrote %s (%dx%d, %.2f s of game time, phase: %s)\n", options.screenshotPath.c_str(),
                    run.width(), run.height(), double(Time::Now().time),
                    trace.phase().empty() ? "menu" : trace.phase().c_str());
    return 0;
}

}  // namespace bloom::app
