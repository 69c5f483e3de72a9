#include "BoxCollider.h"

#include "../data/FieldVisitor.h"

namespace bloom {

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Field("center", center);
    v.Field("size", size);
}

ColliderShape BoxCollider::ShapeAt(const Placement& where) const {
    return ColliderShape::Box(where.Point(center), where.rotation, Vec3::Scale(where.scale, size) * 0.5f);
}

}  // namespace bloom
