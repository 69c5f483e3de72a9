// A box collider: `size` along the object's own axes around `center` (both in
// the object's local units), turned with the object and stretched by its lossy
// scale, so it stays an oriented box in the world.
#pragma once
#include "Collider.h"

namespace bloom {

class BoxCollider : public Collider {
public:
    Vec3 center;
    Vec3 size{1, 1, 1};

    BoxCollider() : Collider(Kind::Box) {}
    std::string_view TypeName() const override { return "BoxCollider"; }
    void Fields(FieldVisitor& v) override;
    ColliderShape ShapeAt(const Placement& where) const override;
};

}  // namespace bloom
