// A ray (origin and unit direction) and an infinite plane, for picking.
#pragma once
#include <cmath>

#include "Vec3.h"

namespace bloom {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // always unit length (normalised on construction)

    Ray() = default;
    Ray(Vec3 o, Vec3 d) : origin(o), direction(d.Normalized()) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vec3 normal{0, 1, 0};  // unit length
    float distance = 0;    // signed distance of the origin from the plane along normal

    Plane() = default;
    // Plane through a point with the given normal.
    Plane(Vec3 inNormal, Vec3 inPoint) : normal(inNormal.Normalized()), distance(-Vec3::Dot(normal, inPoint)) {}

    // Distance along the ray to the plane. False when the ray is parallel
    // (enter is then 0) or the plane lies behind the origin (enter negative).
    bool Raycast(const Ray& ray, float& enter) const {
        float vdot = Vec3::Dot(ray.direction, normal);
        float ndot = -Vec3::Dot(ray.origin, normal) - distance;
        if (std::fabs(vdot) < 1e-6f) {
            enter = 0.0f;
            return false;
        }
        enter = ndot / vdot;
        return enter > 0.0f;
    }
};

}  // namespace bloom
