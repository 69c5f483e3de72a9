#include "MoveRoutine.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/data/FieldVisitor.h"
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
    Vec3 p = transform().position();
    crntx = Mathf::Clamp(p.x + Time::Now().deltaTime * speed * dir, min, max);
    p.x = crntx;
    transform().SetPosition(p);
    // The clamp lands exactly on an end, so plain equality is the turn signal.
    if (crntx == min || crntx == max) dir = -dir;
}

void MoveRoutine::Fields(FieldVisitor& v) { v.Field("targetOffset", targetOffset); }

}  // namespace bloom
