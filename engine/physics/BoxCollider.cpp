/*
 * Turns the local box into a world shape given by half extents: size 3 at scale 2 gives 3.
 */
#include "BoxCollider.h"

#include "../data/FieldVisitor.h"

namespace bloom {

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Field("center", center_);
    v.Field("size", size_);
}

ColliderShape BoxCollider::ShapeAt(const Placement& where) const {
    return ColliderShape::Box(where.Point(center_), where.rotation, Vec3::Scale(where.scale, size_) * 0.5f);
}

}  // namespace bloom
