/*
 * Blends the camera between its resting pose on the rig and a shot fixed to another object. Begin
 * notes the starting pose and resets the clock; LateUpdate then works out the shot afresh each
 * frame, as rig and object may both move, and mixes the two by an eased weight. Release only
 * restarts the clock with a length: LateUpdate makes the way back and clears framed_ at its end.
 */
#include "CameraFraming.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace bloom {

namespace {

// Starts and ends at rest, so neither the way in nor the way back jolts the view.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

void CameraFraming::Awake() { I = this; }

void CameraFraming::OnDestroy() {
    if (I == this) I = nullptr;
}

void CameraFraming::FrameHandOver(Transform& at) { Begin(handOver, at); }

void CameraFraming::FrameMoneyColumn(Transform& anchor) { Begin(money, anchor); }

void CameraFraming::Begin(const Shot& shot, Transform& at) {
    // The rest pose is taken only from an unframed camera. A second shot begun during the first,
    // or during its release, would otherwise store a framed pose as the place to return to.
    if (!framed_) {
        restEye_ = transform().localPosition();
        restTurn_ = transform().localRotation();
    }
    shot_ = &shot;
    framed_ = &at;
    age_ = 0;
    releaseTime_ = -1;
    fromEye_ = transform().localPosition();
    fromTurn_ = transform().localRotation();
}

void CameraFraming::Release(float duration) {
    if (!framed_) return;
    age_ = 0;
    releaseTime_ = std::max(duration, 0.0f);
}

void CameraFraming::LateUpdate() {
    if (!framed_ || !shot_) return;
    age_ += Time::Now().deltaTime;
    Transform* rig = transform().parent();
    // The shot as the camera's pose relative to the rig, which may itself be moving.
    const Vec3 eye = framed_->TransformPoint(shot_->eye);
    const Vec3 look = framed_->TransformPoint(shot_->look);
    Vec3 shotEye = eye;
    Quat shotTurn = Quat::LookRotation(look - eye);
    if (rig) {
        shotEye = rig->InverseTransformPoint(eye);
        // The inverse of the rig's rotation cancels the parent's turn, leaving a local rotation to
        // match the local position.
        shotTurn = Quat::Inverse(rig->rotation()) * shotTurn;
    }
    if (releaseTime_ < 0) {
        // A blend of 0 gives full weight at once, a cut to the shot, and avoids dividing by zero.
        const float w = Smooth(shot_->blend > 0 ? age_ / shot_->blend : 1);
        transform().SetLocalPosition(Vec3::Lerp(fromEye_, shotEye, w));
        transform().SetLocalRotation(Quat::Slerp(fromTurn_, shotTurn, w));
        return;
    }
    // Ending on the stored pose leaves no rounding error behind, and catches a zero-length release
    // before the division below.
    if (age_ >= releaseTime_) {
        transform().SetLocalPosition(restEye_);
        transform().SetLocalRotation(restTurn_);
        shot_ = nullptr;
        framed_ = nullptr;
        return;
    }
    const float w = 1 - Smooth(age_ / releaseTime_);
    transform().SetLocalPosition(Vec3::Lerp(restEye_, shotEye, w));
    transform().SetLocalRotation(Quat::Slerp(restTurn_, shotTurn, w));
}

void CameraFraming::Shot::Fields(FieldVisitor& v) {
    v.Field("eye", eye);
    v.Field("look", look);
    v.Field("blend", blend);
}

void CameraFraming::Fields(FieldVisitor& v) {
    v.Record("handOver", handOver);
    v.Record("money", money);
}

}  // namespace bloom
