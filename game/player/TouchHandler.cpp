/*
 * Polls the pointer in Update and passes press, drag and release to the callbacks that Initialize
 * bound for the current mode. The two ground modes share PressOn and DragOn: a press stores a
 * reference point in fp, and each drag step moves one transform by the change since then. The
 * joystick works in screen pixels instead and keeps fp at the press for the whole drag. Initialize
 * has to run before touches do anything, and canPlay has to be switched on separately.
 */
#include "TouchHandler.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/FieldVisitor.h"
#include "engine/platform/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/stack/StackController.h"
#include "game/toolkit/RayExtentions.h"
#include "game/ui/UIManager.h"

namespace bloom {

namespace {

// Half the width of an image's rectangle in its own units; 0 without one.
float HalfWidth(const Image* img) {
    const RectTransform* rt = img ? img->rectTransform() : nullptr;
    return rt ? rt->size().x * 0.5f : 0.0f;
}

// The quarter of the joystick the finger points into: 0 up-right, 1 up-left, 2 down-left, 3 down-right.
int JoystickArea(Vec3 d) {
    // Zero counts as positive on both axes, so a finger that has not moved gives 0 and (-5, 0)
    // gives 1.
    if (d.x >= 0) return d.y >= 0 ? 0 : 3;
    return d.y >= 0 ? 1 : 2;
}

}  // namespace

void TouchHandler::Update() {
    if (!IsActive()) return;
    const Input* input = scene().Service<Input>();
    if (!input) return;
    // Testing the drag first keeps press and drag in separate frames, so OnDown has run before
    // OnDrag reads fp.
    if (isDragging) {
        // Calling an empty std::function throws, hence the test; NONE leaves all three empty.
        if (OnDrag) OnDrag();
        if (input->GetPointerUp()) {
            if (OnUp) OnUp();
            isDragging = false;
        }
    } else if (input->GetPointerDown()) {
        if (OnDown) OnDown();
        isDragging = true;
    }
}

void TouchHandler::Initialize(TouchTypes tt, bool isButtonDerived, bool isStart) {
    isDragging = false;
    switch (tt) {
        case TouchTypes::NONE:
            OnDown = nullptr;
            OnDrag = nullptr;
            OnUp = nullptr;
            canPlay = false;
            break;
        case TouchTypes::Joystick:
            // A ring 300 wide with a knob 100 wide gives 150 - 50 = 100, so the knob's edge stops
            // at the ring's edge.
            outerSize = HalfWidth(img_outerCircle) - HalfWidth(img_innerCircle);
            OnDown = [this] { JoystickDown(); };
            OnDrag = [this] { JoystickDrag(); };
            OnUp = [this] { JoystickUp(); };
            break;
        case TouchTypes::SecondaryMechanic:
            OnDown = [this] { OnDownSecondary(); };
            OnDrag = [this] { OnDragSecondary(); };
            OnUp = [this] { OnUpSecondary(); };
            break;
        // Core and any value without a case of its own land here.
        default:
            OnDown = [this] { CoreDown(); };
            OnDrag = [this] { CoreDrag(); };
            OnUp = [this] { CoreUp(); };
            break;
    }
    if (isStart && UIManager::I) UIManager::I->Initialize(isButtonDerived);
}

// While game time stands still (paused, or the game hidden) a finger steers nothing.
bool TouchHandler::IsActive() const { return GameManager::isRunning && canPlay && Time::Now().timeScale > 0; }

bool TouchHandler::GroundPoint(const Transform& plane, Vec3& out) {
    const Camera* cam = Camera::main(scene());
    if (!cam) return false;
    // Taking the camera's position off cancels its travel: while the camera moves with the run, a
    // finger held still would otherwise seem to move.
    out = RayExtentions::GetWorldPositionOnPlaneY(scene(), plane) - cam->transform().position();
    return true;
}

void TouchHandler::PressOn(const Transform* plane) {
    if (plane) GroundPoint(*plane, fp);
}

void TouchHandler::DragOn(Transform* moved, float gain, float limit) {
    if (!moved || !GroundPoint(*moved, lp)) return;
    dif = lp - fp;
    Vec3 p = moved->position();
    // Only x changes, so the forward run is untouched. With gain 2 and limit 3.5, x = 2.5 and
    // dif.x = 0.8 give 2.5 + 1.6 = 4.1, held at 3.5.
    p.x = std::clamp(p.x + gain * dif.x, -limit, limit);
    moved->SetPosition(p);
    // The reference moves on, so only the finger's change since the last step counts: a surplus
    // past the edge is dropped and a move back takes effect at once.
    fp = lp;
}

Transform* TouchHandler::Woman() { return PlayerController::I ? &PlayerController::I->transform() : nullptr; }

Transform* TouchHandler::HandAnchor() { return StackController::I ? StackController::I->parentPos : nullptr; }

void TouchHandler::CoreDown() { PressOn(Woman()); }

void TouchHandler::CoreDrag() { DragOn(Woman(), 1.0f, 3.0f); }

void TouchHandler::CoreUp() {}

void TouchHandler::JoystickDown() {
    const Input* input = scene().Service<Input>();
    if (!input) return;
    const Vec2 px = input->pointerPosition();
    fp = {px.x, px.y, 0};
    if (!img_outerCircle) return;
    if (RectTransform* ring = img_outerCircle->rectTransform()) ring->SetScreenPosition(px);
    img_outerCircle->gameObject().SetActive(true);
}

void TouchHandler::JoystickDrag() {
    const Input* input = scene().Service<Input>();
    if (!input) return;
    const Vec2 px = input->pointerPosition();
    lp = {px.x, px.y, 0};
    dif = lp - fp;
    // With outerSize 100, a drag of (300, 400) has length 500 and puts the knob at (60, 80); drags
    // shorter than outerSize are used as they are.
    const Vec3 knob = dif.Magnitude() >= outerSize ? dif.Normalized() * outerSize : dif;
    if (RectTransform* rt = img_innerCircle ? img_innerCircle->rectTransform() : nullptr)
        rt->SetLocalPosition({knob.x, knob.y});
    if (UIManager::I) UIManager::I->ShowJoystickHighlights(JoystickArea(dif));
}

void TouchHandler::JoystickUp() {
    if (img_outerCircle) img_outerCircle->gameObject().SetActive(false);
}

void TouchHandler::OnDownSecondary() { PressOn(HandAnchor()); }

void TouchHandler::OnDragSecondary() { DragOn(HandAnchor(), 2.0f, 3.5f); }

void TouchHandler::OnUpSecondary() {}

void TouchHandler::Fields(FieldVisitor& v) {
    v.Ref("img_outerCircle", img_outerCircle);
    v.Ref("img_innerCircle", img_innerCircle);
    v.Field("useJoystick", useJoystick);
}

}  // namespace bloom
