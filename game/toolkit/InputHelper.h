// Keyboard queries of the current frame, for debug keys and desktop shortcuts.
// Key codes are the runtime's (engine/platform/Input.h, Key::…).
#pragma once

namespace bloom {

class Scene;

struct InputHelper {
    // Whether the key is held down in this frame.
    static bool GetKey(const Scene& scene, int key);
    // Whether the key went down during this frame.
    static bool GetKeyDown(const Scene& scene, int key);
    // Whether the key was released during this frame.
    static bool GetKeyUp(const Scene& scene, int key);
};

}  // namespace bloom
