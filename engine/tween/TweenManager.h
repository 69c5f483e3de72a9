// engine/tween owns running tweens: eases, steps, delays, callbacks, kill.
#pragma once

namespace bloom {

class Scene;

class TweenManager {
public:
    explicit TweenManager(Scene& scene) : scene_(scene) {}
    // Advances every running tween by dt seconds of game time.
    void Advance(float /*dt*/) {}

private:
    Scene& scene_;
};

}  // namespace bloom
