#include "FlowerBloom.h"

#include "engine/anim/Animator.h"
#include "engine/data/FieldVisitor.h"

namespace bloom {

void FlowerBloom::Update() {}

void FlowerBloom::Fields(FieldVisitor& v) {
    v.Ref("flowerAnim", flowerAnim);
    v.Field("bloom", bloom);
}

}  // namespace bloom
