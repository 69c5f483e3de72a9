// An axis-aligned box in world space: what a collider covers, for quick
// rejection before the exact test.
#pragma once
#include "../core/Vec3.h"

namespace bloom {

struct Bounds {
    Vec3 min;
    Vec3 max;

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    // Half the size along each axis.
    Vec3 extents() const { return (max - min) * 0.5f; }
    // Inclusive of the faces.
    bool Contains(Vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    // Touching faces count as intersecting.
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
};

}  // namespace bloom
