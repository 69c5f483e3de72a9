/*
 * Passes the sphere's center and radius to a field visitor and builds its shape for a given
 * placement.
 */
#include "SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "../data/FieldVisitor.h"

namespace bloom {

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Field("center", center_);
    v.Field("radius", radius_);
}

ColliderShape SphereCollider::ShapeAt(const Placement& where) const {
    const Vec3 s = where.scale;
    // Magnitudes count, so scale (-3, 1, 2) turns radius 0.5 into 1.5.
    const float grow = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return ColliderShape::Sphere(where.Point(center_), radius_ * grow);
}

}  // namespace bloom
