// A box collider: its size along the object's own axes around its center (both in
// the object's local units), turned with the object and stretched by its lossy
// scale, so it stays an oriented box in the world.
#pragma once
#include "Collider.h"

namespace bloom {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Kind::Box) {}
    // A new collider with the listed values of `from`, for building from scene data in one go.
    BoxCollider(const BoxCollider& from, CopyListed) : Collider(Kind::Box, from), center_(from.center_), size_(from.size_) {}
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 c) {
        center_ = c;
        NumbersChanged();
    }
    Vec3 size() const { return size_; }
    void SetSize(Vec3 s) {
        size_ = s;
        NumbersChanged();
    }

    std::string_view TypeName() const override { return "BoxCollider"; }
    void Fields(FieldVisitor& v) override;
    ColliderShape ShapeAt(const Placement& where) const override;

private:
    Vec3 center_;
    Vec3 size_{1, 1, 1};
};

}  // namespace bloom
