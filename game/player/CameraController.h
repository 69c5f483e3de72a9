// The rig that carries the game's view. It glides between fixed anchors with
// timed moves and, between them, follows a target's progress along the track
// (and its height when asked) while keeping its own sideways position. It also
// performs the two hand-offs that end its moves: control to the player at the
// start, and the switch to the runner half after the hand-over.
#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Vec3.h"
#include "game/flow/Singleton.h"

namespace bloom {

class CameraController : public Singleton<CameraController> {
public:
    Vec3 offset;                        // rig minus target position, fixed when a target is taken
    Transform* posStartGirl = nullptr;  // the start view
    Transform* target = nullptr;        // the followed object, or none
    bool isInitialized = false;         // following is on
    bool fixYPos = false;               // the height is followed too

    // Each physics step while following: z (and y with fixYPos) track the target plus offset; x never changes.
    void FixedUpdate() override;
    // The start move: to posStartGirl in 2.3 s, 0.5 s later follow the woman and give the player control.
    void OnGameStart();
    // Stops following, glides to camPos in 2 s, then starts the runner half and rides on the hand's anchor.
    void OnStackStarted(Transform& camPos);
    // Turns (shortest way) and moves to `pos` in `duration` seconds, linear; then onCompleted (may be empty).
    // Following is left as it is.
    void Goto(Transform& pos, float duration, std::function<void()> onCompleted);
    // Follows `target` from now on at the present distance; with setY the height too.
    void InitTarget(Transform& target, bool setY);
    // Pulls back 4 units and up 4 from the hand's anchor over 1.4 s, for the level end.
    void SetCameraOffsetForEnd();
    void SetTarget(Transform* t) { target = t; }
    void SetOffset(Vec3 v) { offset = v; }
    // Tweens offset to endVal over `time` seconds.
    void SetCameraOffsetSlow(Vec3 endVal, float time);

    std::string_view TypeName() const override { return "CameraController"; }
    void Fields(FieldVisitor& v) override;
};

}  // namespace bloom
