#include "MoveRoutine.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Quat.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace bloom {

void MoveRoutine::Start() {
    const float x0 = transform().position().x;
    targetPos = x0 + targetOffset;
    min = std::min(targetPos, x0);
    max = std::max(targetPos, x0);
    isInit = true;
}

void MoveRoutine::Update() {
    if (!isInit) return;
    Slide(Time::Now().deltaTime);
    if (transform().watched()) TrySleeping();
}

void MoveRoutine::Slide(float deltaTime) {
    Vec3 p = transform().position();
    crntx = Mathf::Clamp(p.x + deltaTime * speed * dir, min, max);
    p.x = crntx;
    transform().SetPosition(p);
    // The clamp lands exactly on an end, so plain equality is the turn signal.
    if (crntx == min || crntx == max) dir = -dir;
}

void MoveRoutine::CatchUp() {
    const PassSpan slept = TakeSleptUpdates();
    scene().ForEachUpdatePass(slept.from, slept.to, [&](float dt, long) { Slide(dt); });
}

void MoveRoutine::TrySleeping() {
    if (!holdAsk_.Due()) return;
    Collider* c = gameObject().GetComponent<Collider>();
    if (!c) return;
    Transform& t = transform();
    const Vec3 p = t.position();
    // Under parents that neither turn nor scale, where y and z come back from
    // the parent's units as they went, the slide moves x alone: the collider's
    // box only slides between where it is at either end. (The parents stay
    // put while it sleeps: a change above wakes it first.)
    if (const Transform* up = t.parent()) {
        if (!(up->rotation() == Quat::Identity()) || !(up->lossyScale() == Vec3::One())) return;
        const Vec3 back = up->TransformPoint(up->InverseTransformPoint(p));
        if (!(back.y == p.y && back.z == p.z)) return;
    }
    Bounds run = c->bounds();
    run.min.x -= p.x - min;
    run.max.x += max - p.x;
    run = run.Widened();
    holdAsk_.Ask(*c, run, [this] { return SleepDrivingTransform(true); });
}

void MoveRoutine::Fields(FieldVisitor& v) { v.Field("targetOffset", targetOffset); }

}  // namespace bloom
