// Turns the one finger into the game's control. A mode is three callbacks
// (press, drag, release): Core drags the woman sideways, Joystick draws an
// on-screen joystick under the finger, SecondaryMechanic drags the hand. Input
// is handled only while the level runs and canPlay is on.
#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Vec3.h"
#include "game/flow/Singleton.h"

namespace bloom {

class Image;
class Transform;

class TouchHandler : public Singleton<TouchHandler> {
public:
    enum class TouchTypes : int { NONE = -1, Core = 0, Joystick = 1, SecondaryMechanic = 2 };
    using OnDownAction = std::function<void()>;
    using OnUpAction = std::function<void()>;
    using OnDragAction = std::function<void()>;

    Image* img_outerCircle = nullptr;  // joystick ring, shown while a joystick press is held
    Image* img_innerCircle = nullptr;  // joystick knob, a child of the ring
    float outerSize = 0;               // largest knob offset from the ring's centre, pixels
    bool useJoystick = false;          // Joystick instead of Core for the walking half
    OnDownAction OnDown;               // the current mode's callbacks; empty until Initialize
    OnUpAction OnUp;
    OnDragAction OnDrag;
    bool isDragging = false;  // from a press until its release is seen
    bool canPlay = false;     // input enabled
    Vec3 fp;                  // drag reference: ground point relative to the camera, or the press's screen point
    Vec3 lp;                  // current point, same units as fp
    Vec3 dif;                 // lp - fp of the last drag step

    // While IsActive: a drag step (then the release, if seen this frame), or a press. No drag in the press's frame.
    void Update() override;
    // Sets the mode's callbacks (replacing the old ones) and clears isDragging; NONE also turns canPlay off.
    // With isStart the interface shows its start prompt (play button when isButtonDerived, else tap-to-start).
    void Initialize(TouchTypes tt, bool isButtonDerived, bool isStart);
    // Allows touches (canPlay true).
    void OnGameStarted() { canPlay = true; }
    // Sets canPlay.
    void Enable(bool isActive) { canPlay = isActive; }
    // Touches are handled: the level runs and canPlay is on.
    bool IsActive() const;

    std::string_view TypeName() const override { return "TouchHandler"; }
    void Fields(FieldVisitor& v) override;

private:
    // Core: the woman follows the finger's sideways motion on the ground, within x -3..3.
    void CoreDown();
    void CoreDrag();
    void CoreUp();
    // Joystick: the ring appears at the press, the knob follows within outerSize, a quarter lights up.
    void JoystickDown();
    void JoystickDrag();
    void JoystickUp();
    // SecondaryMechanic: the hand's anchor moves twice the finger's sideways motion, within x -3.5..3.5.
    void OnDownSecondary();
    void OnDragSecondary();
    void OnUpSecondary();

    // The pointer's point on the horizontal plane at `plane`'s height, relative to the main camera;
    // false (out untouched) without a main camera.
    bool GroundPoint(const Transform& plane, Vec3& out);
    // Core and runner press: fp on the plane of `plane` (none: nothing).
    void PressOn(const Transform* plane);
    // Core and runner drag step: `moved`'s x follows gain times the finger's sideways change, within
    // -limit..limit (none: nothing).
    void DragOn(Transform* moved, float gain, float limit);
    // The woman's and the hand anchor's transforms, or none.
    static Transform* Woman();
    static Transform* HandAnchor();
};

}  // namespace bloom
