// A sphere collider around its center (object-local units) whose radius grows
// with the largest axis of the object's lossy scale, so it stays a sphere.
#pragma once
#include "Collider.h"

namespace bloom {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Kind::Sphere) {}
    // A new collider with the listed values of `from`, for building from scene data in one go.
    SphereCollider(const SphereCollider& from, CopyListed)
        : Collider(Kind::Sphere, from), center_(from.center_), radius_(from.radius_) {}
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 c) {
        center_ = c;
        NumbersChanged();
    }
    float radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        NumbersChanged();
    }

    std::string_view TypeName() const override { return "SphereCollider"; }
    void Fields(FieldVisitor& v) override;
    ColliderShape ShapeAt(const Placement& where) const override;

private:
    Vec3 center_;
    float radius_ = 0.5f;
};

}  // namespace bloom
