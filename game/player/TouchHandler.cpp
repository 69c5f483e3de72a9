#include "TouchHandler.h"

#include "engine/data/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"

namespace bloom {

void TouchHandler::Update() {}

void TouchHandler::Initialize(TouchTypes /*tt*/, bool /*isButtonDerived*/, bool /*isStart*/) {}

bool TouchHandler::IsActive() const { return GameManager::isRunning && canPlay; }

void TouchHandler::CoreDown() {}

void TouchHandler::CoreDrag() {}

void TouchHandler::CoreUp() {}

void TouchHandler::JoystickDown() {}

void TouchHandler::JoystickDrag() {}

void TouchHandler::JoystickUp() {}

void TouchHandler::OnDownSecondary() {}

void TouchHandler::OnDragSecondary() {}

void TouchHandler::OnUpSecondary() {}

void TouchHandler::Fields(FieldVisitor& v) {
    v.Ref("img_outerCircle", img_outerCircle);
    v.Ref("img_innerCircle", img_innerCircle);
    v.Field("useJoystick", useJoystick);
}

}  // namespace bloom
