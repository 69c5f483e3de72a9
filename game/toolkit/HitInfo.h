// What a picking ray reported: whether a hit passed the filters, where, and on
// which object. A fresh record per query, owned by the caller.
#pragma once
#include "engine/core/Vec3.h"

namespace bloom {

class GameObject;

struct HitInfo {
    bool isHit = false;
    Vec3 hitPoint;             // world point where the ray met the collider; zero without a hit
    GameObject* go = nullptr;  // the object owning the hit collider; none without a hit
};

}  // namespace bloom
