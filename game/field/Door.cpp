#include "Door.h"

#include "Gate.h"
#include "engine/data/FieldVisitor.h"

namespace bloom {

void Door::OnTriggerEnter(Collider& /*other*/) {}

void Door::Fields(FieldVisitor& v) {
    v.Field("isCorrect", isCorrect);
    v.Ref("parentGate", parentGate);
}

}  // namespace bloom
