// The game as a web page: the canvas's WebGL 2 context, the page's touch and
// mouse as the finger, localStorage, navigator.vibrate, and the frame loop on
// the browser's animation frames. The page (web/index.html) passes its URL
// switches as command-line options: ?autopilot=1, ?seed=N, ?trace=1 (trace
// lines to the console), ?skill=X, ?levels=N.
#pragma once
#include <memory>
#include <string>

#include "app/Options.h"

namespace bloom::app {

class WebGame {
public:
    // Opens the canvas "#canvas" (throws std::runtime_error when it has no
    // WebGL 2), wires the session and loads the scene "Game".
    explicit WebGame(const Options& options);
    ~WebGame();

    // One animation frame at `nowMs` of page time: steps the game by the time
    // since the last one (at most a twentieth of a second) unless paused, and draws.
    void Frame(double nowMs);
    // Pausing stops game time; the page shows its pause view until Resume.
    void Pause();
    void Resume();
    bool paused() const { return paused_; }
    // Writes what the store holds but storage has not taken yet (the page is being hidden or closed).
    void Flush();
    // What the page's tests and benchmark read: the phase, the level title, the
    // woman's and the hand's x, frames drawn and their mean time, as JSON.
    const std::string& StateJson();

    static WebGame* Current();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    bool paused_ = false;
    bool audioWasPaused_ = false;
    double lastMs_ = -1;
    std::string state_;
};

}  // namespace bloom::app
