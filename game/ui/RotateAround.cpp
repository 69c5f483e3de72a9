#include "RotateAround.h"

#include "engine/core/Quat.h"
#include "engine/core/Time.h"
#include "engine/data/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace bloom {

void RotateAround::Update() {
    Transform& t = transform();
    // Multiplying on the right turns about the object's own axis.
    t.SetLocalRotation(t.localRotation() * Quat::AngleAxis(speed * Time::Now().deltaTime, axis));
}

void RotateAround::Fields(FieldVisitor& v) {
    v.Field("axis", axis);
    v.Field("speed", speed);
}

}  // namespace bloom
