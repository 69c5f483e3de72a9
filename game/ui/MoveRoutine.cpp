#include "MoveRoutine.h"

#include "engine/data/FieldVisitor.h"

namespace bloom {

void MoveRoutine::Start() {}

void MoveRoutine::Update() {}

void MoveRoutine::Fields(FieldVisitor& v) { v.Field("targetOffset", targetOffset); }

}  // namespace bloom
