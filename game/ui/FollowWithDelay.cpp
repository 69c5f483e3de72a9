/*
 * Eases an object after another one, keeping their starting distance.
 */
#include "FollowWithDelay.h"

#include "engine/core/Mathf.h"
#include "engine/data/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace bloom {

void FollowWithDelay::Start() {
    if (previous) offset = transform().position() - previous->position();
}

void FollowWithDelay::Update() {
    if (!previous) return;
    const Vec3 p = transform().position();
    const Vec3 target = previous->position() + offset;
    // The step shrinks with the gap: at timer 0.1 a gap of 10 closes by 1, then by 0.9.
    Vec3 next = p + (target - p) * Mathf::Clamp01(timer);
    next.y = p.y;
    transform().SetPosition(next);
}

void FollowWithDelay::Fields(FieldVisitor& v) {
    v.Ref("previous", previous);
    v.Field("timer", timer);
}

}  // namespace bloom
