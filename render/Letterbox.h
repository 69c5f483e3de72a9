// Fitting the game's portrait view into a window of any shape: the largest
// rectangle of the game's aspect, centred, with bars on the other sides; and
// mapping window points into game pixels through it.
#pragma once
#include "engine/core/Vec2.h"

namespace bloom::render {

// A rectangle in a window or framebuffer, origin bottom-left, whole pixels.
struct ViewRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ViewRect&) const = default;
};

// The view of a gameWidth × gameHeight game in a windowWidth × windowHeight
// area; empty when either size is not positive.
ViewRect Letterbox(int windowWidth, int windowHeight, int gameWidth, int gameHeight);

// A window point (origin top-left, window units as the cursor reports them)
// in game pixels (origin bottom-left). `inside` tells whether the point lies
// in the view; outside it the result is clamped to the view's edge.
Vec2 WindowToGame(double x, double y, int windowWidth, int windowHeight, int gameWidth, int gameHeight,
                  bool* inside = nullptr);

}  // namespace bloom::render
