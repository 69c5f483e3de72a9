// Frames the two moments the rig's own moves leave bare: the hand-over, where
// the woman stands beside the track and her bouquets fly onto the hand, and the
// level end, where the money column rises with the hand on top. It sits on the
// rig's camera and moves only that child, so the rig glides and follows exactly
// as before and no timing of the game changes; once released, the camera is
// back on the rig as it was.
#pragma once
#include <string_view>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"

namespace bloom {

class CameraFraming : public Behaviour {
public:
    // One framed view: where the camera stands and the point it looks at, both in the
    // space of the object framed, reached from the rig's own view over `blend` seconds.
    struct Shot {
        Vec3 eye;
        Vec3 look;
        float blend = 1;

        void Fields(FieldVisitor& v);
    };

    // The live framing of the scene; none before it wakes and after it goes.
    static inline CameraFraming* I = nullptr;

    Shot handOver;  // in the mechanics switcher's space: her walk, the throws, the stack filling
    Shot money;     // in the money column's anchor's space: the rise, the box labels, the hand

    void Awake() override;
    void OnDestroy() override;
    // Places the camera between the rig's view and the shot, once every tween of the frame is done.
    void LateUpdate() override;

    // Eases from the rig's view into the hand-over shot at the switcher `at`.
    void FrameHandOver(Transform& at);
    // Eases into the shot of the money column whose anchor is `anchor`; follows it as it rises.
    void FrameMoneyColumn(Transform& anchor);
    // Eases back onto the rig over `duration` seconds (the rig's own glide, so both end together).
    void Release(float duration);
    // Whether a shot or its release is under way: the camera is off the rig.
    bool isFraming() const { return framed_ != nullptr; }

    std::string_view TypeName() const override { return "CameraFraming"; }
    void Fields(FieldVisitor& v) override;

private:
    void Begin(const Shot& shot, Transform& at);

    const Shot* shot_ = nullptr;
    Transform* framed_ = nullptr;  // the object the shot is placed in; none: the camera is on the rig
    float age_ = 0;                // seconds since the shot (or its release) began
    float releaseTime_ = -1;       // the release's length; negative while the shot holds
    Vec3 fromEye_;                 // where the camera stood, relative to the rig, when this shot began
    Quat fromTurn_;
    Vec3 restEye_;                 // its place on the rig before any shot, where a release returns it
    Quat restTurn_;
};

}  // namespace bloom
