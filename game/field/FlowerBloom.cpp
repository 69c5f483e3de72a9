/*
 * Each Space press sends the stored value to the animator, then flips it, so with the default the
 * first press sends false.
 */
#include "FlowerBloom.h"

#include "engine/anim/Animator.h"
#include "engine/data/FieldVisitor.h"
#include "engine/platform/Input.h"
#include "game/toolkit/InputHelper.h"

namespace bloom {

void FlowerBloom::Update() {
    if (!InputHelper::GetKeyDown(scene(), Key::Space)) return;
    if (flowerAnim) flowerAnim->SetBool("bloom", bloom);
    bloom = !bloom;
}

void FlowerBloom::Fields(FieldVisitor& v) {
    v.Ref("flowerAnim", flowerAnim);
    v.Field("bloom", bloom);
}

}  // namespace bloom
