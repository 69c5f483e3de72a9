#include "AnimCallbacks.h"

#include "engine/data/FieldVisitor.h"

namespace bloom {

void AnimCallbacks::SetAnimation(int /*newaAS*/) {}

void AnimCallbacks::ExecuteTrigger() {}

void AnimCallbacks::Fields(FieldVisitor& v) { v.Field("evtOnTrigger", evtOnTrigger); }

}  // namespace bloom
