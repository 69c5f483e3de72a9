// engine/routine owns timed routines hosted by behaviours.
#pragma once

namespace bloom {

class Scene;

class RoutineScheduler {
public:
    explicit RoutineScheduler(Scene& scene) : scene_(scene) {}
    // Resumes routines whose wait for seconds has ended by game time `now`.
    void ResumeTimed(float /*now*/) {}
    // Resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame() {}

private:
    Scene& scene_;
};

}  // namespace bloom
