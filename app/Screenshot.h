// Screenshots: the game on autopilot (or replaying a recording) at fixed
// 1/60 s frames up to a moment of game time, that frame drawn offscreen (no
// window needed) and written as PNG. The same seed and time always give the
// same moment of play.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Options.h"

namespace bloom::render {
class OffscreenContext;
class Renderer;
}  // namespace bloom::render

namespace bloom::app {

class InputSource;
class GameSession;

class ScreenshotRun {
public:
    // An offscreen GL context, the game session of `options` (its content,
    // save folder, seed and autopilot skill), the autopilot (or the recording
    // of options.replayPath) and a renderer of options.width × options.height;
    // the scene "Game" is loaded. Throws std::runtime_error (or DataError)
    // saying what could not be made or read.
    explicit ScreenshotRun(const Options& options);
    ~ScreenshotRun();

    // Plays frames until the game time reaches `seconds` and draws that frame
    // (at least one frame is played). False when the game clock stands still
    // for a minute of frames, so the moment would never come.
    bool PlayTo(double seconds);
    // The last drawn frame as RGBA bytes, top row first.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }
    GameSession& session() { return *session_; }
    render::Renderer& renderer() { return *renderer_; }

private:
    std::unique_ptr<render::OffscreenContext> context_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<InputSource> input_;
    std::unique_ptr<render::Renderer> renderer_;
    std::vector<uint8_t> pixels_;
    int width_, height_;
};

// bloomrun --screenshot FILE --at SECONDS: returns the process exit code.
int RunScreenshot(const Options& options);

}  // namespace bloom::app
