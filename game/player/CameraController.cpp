/*
 * Moves the camera rig by timed glides between anchors and by a per-step follow in between.
 * FixedUpdate acts only while target is set and isInitialized is true, which InitTarget arranges.
 * The two scripted glides pass control on in their completion callbacks, so the next phase of the
 * game waits for the rig to arrive.
 */
#include "CameraController.h"

#include "engine/data/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tw.h"
#include "game/flow/DelayedAction.h"
#include "game/flow/GameManager.h"
#include "game/player/CameraFraming.h"
#include "game/player/PlayerController.h"
#include "game/player/TouchHandler.h"
#include "game/stack/StackController.h"

namespace bloom {

void CameraController::FixedUpdate() {
    if (!isInitialized || !target) return;
    const Vec3 followed = target->position();
    Vec3 p = transform().position();
    p.z = followed.z + offset.z;
    if (fixYPos) p.y = followed.y + offset.y;
    transform().SetPosition(p);
}

void CameraController::OnGameStart() {
    if (!posStartGirl) return;
    Goto(*posStartGirl, 2.3f, [this] {
        DelayedAction(
            [this] {
                // The offset is measured here, after the glide and the pause, so following starts
                // from where the rig stands and the view does not jump.
                if (PlayerController::I) InitTarget(PlayerController::I->transform(), false);
                GameManager::StartRunner();
                if (PlayerController::I) PlayerController::I->StartRunner();
            },
            0.5f)
            .Execute(*this);
    });
}

void CameraController::OnStackStarted(Transform& camPos) {
    // Following must stop before the glide, or FixedUpdate would keep overwriting z while the
    // tween moves the rig.
    target = nullptr;
    isInitialized = false;
    // A framed hand-over eases back onto the rig during the same glide.
    if (CameraFraming::I) CameraFraming::I->Release(2.0f);
    Goto(camPos, 2.0f, [this] {
        if (TouchHandler::I) TouchHandler::I->Initialize(TouchHandler::TouchTypes::SecondaryMechanic, true, false);
        if (StackController::I) StackController::I->StartRun();
        if (TouchHandler::I) TouchHandler::I->canPlay = true;
        GameManager::ReportPhase("Running");
        // From here the view rides with the hand, forwards and sideways.
        if (StackController::I && StackController::I->parentPos)
            transform().SetParent(StackController::I->parentPos, true);
    });
}

void CameraController::Goto(Transform& pos, float duration, std::function<void()> onCompleted) {
    Tw::Rotate(transform(), pos.eulerAngles(), duration, RotateMode::Fast).SetEase(Ease::Linear);
    Tween move = Tw::Move(transform(), pos.position(), duration).SetEase(Ease::Linear);
    // Only the move carries the callback; the turn runs for the same duration beside it.
    if (onCompleted) move.OnComplete(std::move(onCompleted));
}

void CameraController::InitTarget(Transform& t, bool setY) {
    fixYPos = setY;
    target = &t;
    offset = transform().position() - t.position();
    isInitialized = true;
}

void CameraController::SetCameraOffsetForEnd() {
    // The step is added to the local position, so it is measured in the parent's space, not along
    // world axes.
    Tw::LocalMove(transform(), transform().localPosition() + Vec3{0, 4, -4}, 1.4f);
}

void CameraController::SetCameraOffsetSlow(Vec3 endVal, float time) {
    // Only offset is tweened; the rig moves through FixedUpdate, so this shows only while
    // following, in z, and in y if fixYPos is set.
    Tw::To(
        gameObject(), [this] { return offset; }, [this](Vec3 v) { offset = v; }, endVal, time);
}

void CameraController::Fields(FieldVisitor& v) { v.Ref("posStartGirl", posStartGirl); }

}  // namespace bloom
