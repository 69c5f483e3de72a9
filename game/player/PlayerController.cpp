#include "PlayerController.h"

#include "engine/anim/Animator.h"
#include "engine/data/FieldVisitor.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bloom {

void PlayerController::SetAnimState(AnimStates s) { _animState = s; }

void PlayerController::Update() {}

void PlayerController::OnGameStarted() {}

void PlayerController::StartRunner() {}

void PlayerController::MoveTo(Transform& /*pos*/, float /*duration*/, std::function<void()> /*onCompleted*/,
                              std::function<void()> /*onUpdate*/) {}

void PlayerController::OnCollectFlower() {}

void PlayerController::OnDropFlower(int /*count*/) {}

void PlayerController::OnObstacleEnter() {}

void PlayerController::PlayFlowerParticles() {}

void PlayerController::OnGoodAreaEntered(int /*id*/) {}

void PlayerController::SendFlowersToStack(Transform& /*camStartPos*/) {}

void PlayerController::SetCollectedFlowerCount(int v) { _collectedFlowerCount = v; }

void PlayerController::ShowSkirt(bool /*isShow*/) {}

Routine PlayerController::SendFlowers(Transform* /*camStartPos*/) { co_return; }

void PlayerController::Fields(FieldVisitor& v) {
    v.Ref("canvasFillbar", canvasFillbar);
    v.Ref("imgFillbar", imgFillbar);
    v.Ref("txtLevelName", txtLevelName);
    v.Ref("psHearts", psHearts);
    v.Refs("levelUpFlowers", levelUpFlowers);
    v.Ref("smr_skirt", smr_skirt);
    v.Ref("go_legUp", go_legUp);
    v.Ref("go_legDown", go_legDown);
    v.Ref("go_jean", go_jean);
    v.Refs("flowersOnHand", flowersOnHand);
    v.Ref("tr_womanStartPos", tr_womanStartPos);
    v.Ref("anim", anim);
    v.Ref("psFlowers", psFlowers);
    v.Field("isActive", isActive);
}

}  // namespace bloom
