#include "GateAreaTrigger.h"

#include "engine/data/FieldVisitor.h"

namespace bloom {

void GateAreaTrigger::OnTriggerEnter(Collider& /*other*/) {}

void GateAreaTrigger::Fields(FieldVisitor& v) {
    v.Field("isEnter", isEnter);
    v.Field("isGood", isGood);
}

}  // namespace bloom
