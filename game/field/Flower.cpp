#include "Flower.h"

#include "engine/anim/Animator.h"
#include "engine/data/FieldVisitor.h"

namespace bloom {

void Flower::Open() {}

void Flower::Close() {}

void Flower::Collect() {}

void Flower::OnDeactivate() {}

void Flower::OnSpawn() {}

void Flower::OnCreated() {}

void Flower::SetAnimState(AnimStates s) { _animState = s; }

void Flower::Fields(FieldVisitor& v) { v.Ref("anim", anim); }

}  // namespace bloom
