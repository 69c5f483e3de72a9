#include "RotateAround.h"

#include "engine/data/FieldVisitor.h"

namespace bloom {

void RotateAround::Update() {}

void RotateAround::Fields(FieldVisitor& v) {
    v.Field("axis", axis);
    v.Field("speed", speed);
}

}  // namespace bloom
