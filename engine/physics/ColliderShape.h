// A collider's shape placed in world space (an oriented box or a sphere), and
// the exact tests the contact pass and ray casts run on it.
#pragma once
#include "../core/Quat.h"
#include "../core/Ray.h"
#include "../core/Vec3.h"
#include "Bounds.h"

namespace bloom {

struct ColliderShape {
    enum class Kind : unsigned char { Box, Sphere };
    Kind kind = Kind::Sphere;
    Vec3 center;
    Vec3 axis[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};  // box: unit world axes
    Vec3 half;                                                    // box: half extents along `axis`
    float radius = 0;                                             // sphere

    bool operator==(const ColliderShape&) const = default;

    // Oriented box of half extents `half` (absolute values taken) turned by `rotation`.
    static ColliderShape Box(Vec3 center, Quat rotation, Vec3 half);
    static ColliderShape Sphere(Vec3 center, float radius);

    Bounds bounds() const;
    // Half the size of bounds() along each world axis; it does not depend on
    // the center, so a shape that only moves keeps it.
    Vec3 extent() const;
    // Whether the two shapes share at least one point (touching counts).
    static bool Overlap(const ColliderShape& a, const ColliderShape& b);
    // Distance along the ray to where it enters the shape, with the surface
    // normal there. False when it misses, enters beyond maxDistance, or starts
    // inside the shape (a shape is hit from outside only).
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vec3& normal) const;
};

}  // namespace bloom
