// Window play: the game in a resizable portrait window, the view letterboxed
// to the game's aspect; the left mouse button is the finger, Esc quits. The
// frame time is measured (vsync paces it) and clamped after a stall.
#pragma once
#include <stdexcept>

#include "Options.h"

namespace bloom::app {

// Thrown when no window with a GL ES 3 context can be opened (no usable
// display, no driver); the caller may play headless instead.
struct NoWindow : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Plays until the window is closed, Esc is pressed or options.levels levels
// have ended (0: endless); returns the process exit code.
int RunWindow(const Options& options);

// The input key code (engine/platform/Input.h) of a GLFW key; -1 for keys the game has no code for.
int KeyCodeFromGlfw(int glfwKey);

}  // namespace bloom::app
