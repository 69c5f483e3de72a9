// A collider's shape placed in world space (an oriented box or a sphere), and
// the exact tests the contact pass and ray casts run on it.
#pragma once
#include <cmath>

#include "../core/Quat.h"
#include "../core/Ray.h"
#include "../core/Vec3.h"
#include "Bounds.h"

namespace bloom {

struct ColliderShape {
    enum class Kind : unsigned char { Box, Sphere };
    Kind kind = Kind::Sphere;
    // Box: its axes are exactly the world's (it is not turned), so the exact
    // tests can read its offsets along them without projecting.
    bool aligned = true;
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
    // Inline: the contact pass runs it for every pair whose boxes meet.
    static bool Overlap(const ColliderShape& a, const ColliderShape& b) {
        if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
            float r = a.radius + b.radius;
            return (a.center - b.center).SqrMagnitude() <= r * r;
        }
        if (a.kind == Kind::Sphere) return SphereBox(a, b);
        if (b.kind == Kind::Sphere) return SphereBox(b, a);
        return BoxBox(a, b);
    }
    static bool SphereBox(const ColliderShape& sphere, const ColliderShape& box) {
        const Vec3 d = sphere.center - box.center;
        // Along a world axis the projection is the offset itself, bit for bit,
        // as long as the offset is a number (inf times 0 is not 0).
        const bool square = box.aligned && Finite(d);
        const float e[3] = {box.half.x, box.half.y, box.half.z};
        float outside = 0;
        for (int i = 0; i < 3; ++i) {
            const float along = square ? d[i] : Vec3::Dot(d, box.axis[i]);
            const float excess = std::fabs(along) - e[i];
            if (excess > 0) outside += excess * excess;
        }
        return outside <= sphere.radius * sphere.radius;
    }
    // The separating axis test of two oriented boxes; two aligned ones take a
    // shortcut that gives the same answer to the last bit.
    static bool BoxBox(const ColliderShape& a, const ColliderShape& b);
    // Distance along the ray to where it enters the shape, with the surface
    // normal there. False when it misses, enters beyond maxDistance, or starts
    // inside the shape (a shape is hit from outside only).
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vec3& normal) const;

    static bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
};

}  // namespace bloom
