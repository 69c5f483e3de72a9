// What a ray cast reports about one collider it met.
#pragma once
#include "../core/Vec3.h"

namespace bloom {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;  // none when nothing was hit
    Vec3 point;                    // world point where the ray enters the collider
    Vec3 normal;                   // unit surface normal there, facing the ray
    float distance = 0;            // from the ray's origin to `point`, in world units
};

}  // namespace bloom
