// The game's fixed tuning values, read by several systems. They belong to the
// program, not to a scene, so a reload never changes them.
#pragma once

namespace bloom {

struct Configs {
    struct Player {
        // The woman's forward speed, world units per second.
        static constexpr float speed = 9.0f;
        // The hand's forward speed with its stack, world units per second, before its end-of-level factor.
        static constexpr float stackSpeed = 11.0f;
    };
    struct UI {
        // Seconds of one panel fade; the prize view waits twice this.
        static constexpr float FadeOutTime = 0.2f;
    };
};

}  // namespace bloom
