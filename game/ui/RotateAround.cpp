#include "RotateAround.h"

#include <cmath>

#include "engine/core/Quat.h"
#include "engine/core/Time.h"
#include "engine/data/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace bloom {

void RotateAround::Update() {
    const float degrees = speed * Time::Now().deltaTime;
    // The same angle to its sign (a zero turn of either sign gives its own step); NaN never matches.
    const bool same = degrees == stepDegrees_ && std::signbit(degrees) == std::signbit(stepDegrees_);
    if (!stepped_ || !same || !(axis == stepAxis_)) {
        stepped_ = true;
        stepDegrees_ = degrees;
        stepAxis_ = axis;
        step_ = Quat::AngleAxis(degrees, axis);
    }
    Transform& t = transform();
    // Multiplying on the right turns about the object's own axis.
    t.SetLocalRotation(t.localRotation() * step_);
}

void RotateAround::Fields(FieldVisitor& v) {
    v.Field("axis", axis);
    v.Field("speed", speed);
}

}  // namespace bloom
