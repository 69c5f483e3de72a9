// Spins its object in place about one of its own axes.
#pragma once
#include <string_view>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"
#include "game/ui/HeldSleepAsk.h"

namespace bloom {

class Transform;

class RotateAround : public Behaviour {
public:
    Vec3 axis;        // spin axis in the object's own axes
    float speed = 0;  // degrees per second; negative spins the other way

    // Turns by speed * frame time about axis. Unless something watches its
    // placement, it then sleeps and turns the frames it missed when read; so
    // does one whose only watcher is its collider while no other box comes
    // near the ball that collider sweeps.
    void Update() override;

    std::string_view TypeName() const override { return "RotateAround"; }
    void Fields(FieldVisitor& v) override;

private:
    void CatchUp() override;
    void Turn(Transform& t, float deltaTime);
    // The last frame's turn: a steady frame time turns by the same step, worked out once.
    bool stepped_ = false;
    float stepDegrees_ = 0;
    Vec3 stepAxis_;
    Quat step_;
    HeldSleepAsk holdAsk_;
};

}  // namespace bloom
