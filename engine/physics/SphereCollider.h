// A sphere collider around `center` (object-local units) whose `radius` grows
// with the largest axis of the object's lossy scale, so it stays a sphere.
#pragma once
#include "Collider.h"

namespace bloom {

class SphereCollider : public Collider {
public:
    Vec3 center;
    float radius = 0.5f;

    SphereCollider() : Collider(Kind::Sphere) {}
    std::string_view TypeName() const override { return "SphereCollider"; }
    void Fields(FieldVisitor& v) override;
    ColliderShape ShapeAt(const Placement& where) const override;
};

}  // namespace bloom
