#include "RotateAround.h"

#include <cmath>

#include "engine/core/Quat.h"
#include "engine/core/Time.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace bloom {

void RotateAround::Update() {
    Transform& t = transform();
    Turn(t, Time::Now().deltaTime);
    // What nothing watches (no collider, no effect on it or below) is only
    // looked at: it turns the frames it slept through when it is next read.
    if (!t.watched()) {
        SleepDrivingTransform();
        return;
    }
    // An obstacle far from everything sleeps too, its collider held within
    // the ball its box sweeps about the pivot at any turn (the parents stay
    // put while it sleeps: a change above wakes it first).
    if (!holdAsk_.Due()) return;
    Collider* c = gameObject().GetComponent<Collider>();
    if (!c) return;
    const Vec3 pivot = t.position();
    const Bounds now = c->bounds();
    const float reach = (now.center() - pivot).Magnitude() + now.extents().Magnitude();
    const Bounds ball = Bounds{pivot - Vec3::One() * reach, pivot + Vec3::One() * reach}.Widened();
    holdAsk_.Ask(*c, ball, [this] { return SleepDrivingTransform(true); });
}

void RotateAround::CatchUp() {
    const PassSpan slept = TakeSleptUpdates();
    Transform& t = transform();
    scene().ForEachUpdatePass(slept.from, slept.to, [&](float dt, long) { Turn(t, dt); });
}

void RotateAround::Turn(Transform& t, float deltaTime) {
    const float degrees = speed * deltaTime;
    // The same angle to its sign (a zero turn of either sign gives its own step); NaN never matches.
    const bool same = degrees == stepDegrees_ && std::signbit(degrees) == std::signbit(stepDegrees_);
    if (!stepped_ || !same || !(axis == stepAxis_)) {
        stepped_ = true;
        stepDegrees_ = degrees;
        stepAxis_ = axis;
        step_ = Quat::AngleAxis(degrees, axis);
    }
    // Multiplying on the right turns about the object's own axis.
    t.SetLocalRotation(t.localRotation() * step_);
}

void RotateAround::Fields(FieldVisitor& v) {
    v.Field("axis", axis);
    v.Field("speed", speed);
}

}  // namespace bloom
