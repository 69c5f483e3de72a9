#include "CameraController.h"

#include "engine/data/FieldVisitor.h"

namespace bloom {

void CameraController::FixedUpdate() {}

void CameraController::OnGameStart() {}

void CameraController::OnStackStarted(Transform& /*camPos*/) {}

void CameraController::Goto(Transform& /*pos*/, float /*duration*/, std::function<void()> /*onCompleted*/) {}

void CameraController::InitTarget(Transform& /*target*/, bool /*setY*/) {}

void CameraController::SetCameraOffsetForEnd() {}

void CameraController::SetCameraOffsetSlow(Vec3 /*endVal*/, float /*time*/) {}

void CameraController::Fields(FieldVisitor& v) { v.Ref("posStartGirl", posStartGirl); }

}  // namespace bloom
