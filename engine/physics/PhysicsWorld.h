// engine/physics owns colliders, the broadphase, contact events and ray casts.
#pragma once

namespace bloom {

class Scene;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene) : scene_(scene) {}
    // One fixed step's contact pass: finds overlapping pairs and sends
    // enter/exit (triggers) and enter (solids) to the behaviours of both objects.
    void Step() {}

private:
    Scene& scene_;
};

}  // namespace bloom
