// engine/platform owns the services the game calls outward: the saved values
// store, haptics, analytics, input and the screen. Each is an interface with a
// real implementation and a recording one for tests.
#pragma once

namespace bloom {

// The device screen in pixels (origin bottom-left). The app sets it from the
// window or the headless frame size; the game and the UI read it.
struct Screen {
    int width = 540;
    int height = 960;
    float aspect() const { return height > 0 ? float(width) / float(height) : 1.0f; }
    static Screen& Current();
};

}  // namespace bloom
