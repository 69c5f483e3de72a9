// Shared pieces of the player tests: frame stepping by game seconds, a main
// camera looking straight down so that a ground point maps to a known pixel,
// and a guard that puts the class-wide flags back after each test.
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Runtime.h"
#include "engine/scene/Camera.h"
#include "game/flow/GameManager.h"

namespace bloom::test {

constexpr float kFrame = 1.0f / 60;

// Runs whole frames covering `seconds` of game time.
inline void Play(Runtime& rt, float seconds) {
    for (long n = std::lround(seconds / kFrame); n > 0; --n) rt.Frame(kFrame);
}

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The main camera, 10 units above `below`, looking straight down.
inline Camera& TopCamera(Scene& scene, Vec3 below = {}) {
    GameObject& o = scene.CreateObject("camera");
    o.tag = "MainCamera";
    o.transform().SetPosition(below + Vec3{0, 10, 0});
    o.transform().SetEulerAngles({90, 0, 0});
    return o.AddComponent<Camera>();
}

// The pixel at which `cam` sees a world point.
inline Vec2 PixelOf(const Camera& cam, Vec3 world) {
    const Vec3 s = cam.WorldToScreenPoint(world);
    return {s.x, s.y};
}

// GameManager's flags belong to the program; every test leaves them as it found them.
struct FlagGuard {
    ~FlagGuard() {
        GameManager::isRunning = false;
        GameManager::canStart = false;
    }
};

}  // namespace bloom::test
