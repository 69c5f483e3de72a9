#include "ConverterMachine.h"

#include "engine/data/FieldVisitor.h"

namespace bloom {

void ConverterMachine::OnTriggerEnter(Collider& /*other*/) {}

void ConverterMachine::Fields(FieldVisitor& v) { v.Field("id", id); }

}  // namespace bloom
