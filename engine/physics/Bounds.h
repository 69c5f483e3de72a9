// An axis-aligned box in world space: what a collider covers, for quick
// rejection before the exact test.
#pragma once
#include <algorithm>
#include <cmath>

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
    // Grown on every side by far more than the rounding of the few float
    // steps that place a box (1e-4 of its largest coordinate, and 1e-4 more),
    // so that a box which lies within this one in exact numbers still does as computed.
    Bounds Widened() const {
        const float largest = std::max({std::fabs(min.x), std::fabs(min.y), std::fabs(min.z), std::fabs(max.x),
                                        std::fabs(max.y), std::fabs(max.z)});
        const float m = 1e-4f * (1 + largest);
        return {{min.x - m, min.y - m, min.z - m}, {max.x + m, max.y + m, max.z + m}};
    }
    // Touching faces count as intersecting.
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
};

}  // namespace bloom
