// Game time as the runtime advances it. All durations are seconds of scaled
// game time; the fixed physics step is 0.02 s.
#pragma once

namespace bloom {

struct Time {
    float time = 0;            // scaled game time since the run began
    float deltaTime = 0;       // scaled duration of the current frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;       // 0 pauses scaled time
    float fixedDeltaTime = 0.02f;
    long frameCount = 0;

    // The running runtime's clock (one per process; the runtime writes it).
    static Time& Now();
};

}  // namespace bloom
