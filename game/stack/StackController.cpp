#include "StackController.h"

#include "StackObjects.h"
#include "engine/anim/Animator.h"
#include "engine/data/FieldVisitor.h"
#include "game/flow/MechanicsSwitcher.h"

namespace bloom {

void StackController::Update() {}

void StackController::Init(Transform& /*t*/) {}

void StackController::StartRun() {}

void StackController::SetAnimation(int /*id*/) {}

void StackController::Drop(StackObjects& /*so*/, bool /*isFirst*/) {}

void StackController::OnLevelEnd() {}

void StackController::OnFinished() {}

int StackController::GetID(const StackObjects& /*so*/) const { return -1; }

void StackController::DropNextObjects(int /*startID*/) {}

void StackController::StartMoneyAnim() {}

void StackController::Fields(FieldVisitor& v) {
    v.Ref("parentPos", parentPos);
    v.Ref("handObj", handObj);
    v.Ref("rigObjs", rigObjs);
    v.Field("prefabMoney", prefabMoney);
    v.Ref("animHand", animHand);
    v.Ref("mechanicsSwitcher", mechanicsSwitcher);
    v.Field("levelEndSpeed", levelEndSpeed);
    v.Field("handAnimKeys", handAnimKeys);
}

}  // namespace bloom
