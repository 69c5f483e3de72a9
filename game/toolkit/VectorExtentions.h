// Component swaps and replacement on vectors, distances to a line and 2D angles.
// Every operation takes its receiver first and returns a new value.
#pragma once
#include <optional>

#include "engine/core/Ray.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace bloom {

class Transform;

struct VectorExtentions {
    // A copy of `v` with one component replaced by the float.
    static Vec3 WithX(Vec3 v, float x) { return {x, v.y, v.z}; }
    static Vec3 WithY(Vec3 v, float y) { return {v.x, y, v.z}; }
    static Vec3 WithZ(Vec3 v, float z) { return {v.x, v.y, z}; }
    // A copy of `v` with one component taken from the same component of `_v`.
    static Vec3 WithX(Vec3 v, Vec3 _v) { return {_v.x, v.y, v.z}; }
    static Vec3 WithY(Vec3 v, Vec3 _v) { return {v.x, _v.y, v.z}; }
    static Vec3 WithZ(Vec3 v, Vec3 _v) { return {v.x, v.y, _v.z}; }
    // A copy of `v` with one component taken from the world position of `t`.
    static Vec3 WithX(Vec3 v, const Transform& t);
    static Vec3 WithY(Vec3 v, const Transform& t);
    static Vec3 WithZ(Vec3 v, const Transform& t);
    // Each present value replaces its component; absent ones keep `v`'s.
    static Vec3 With(Vec3 v, std::optional<float> x = std::nullopt, std::optional<float> y = std::nullopt,
                     std::optional<float> z = std::nullopt);

    // Projections to 2D: (x, y), (x, z), (y, z).
    static Vec2 XY(Vec3 v) { return {v.x, v.y}; }
    static Vec2 XZ(Vec3 v) { return {v.x, v.z}; }
    static Vec2 YZ(Vec3 v) { return {v.y, v.z}; }
    // (x, 0, z) and (x, y, 0).
    static Vec3 X0Z(Vec3 v) { return {v.x, 0, v.z}; }
    static Vec3 XY0(Vec3 v) { return {v.x, v.y, 0}; }
    // A 2D vector lifted to (x, y, 0) or laid flat as (x, 0, y).
    static Vec3 XY0(Vec2 v) { return {v.x, v.y, 0}; }
    static Vec3 X0Y(Vec2 v) { return {v.x, 0, v.y}; }

    // Absolute value of each component.
    static Vec3 Abs(Vec3 v);
    static Vec2 Abs(Vec2 v);
    // Each component rounded to nearest (halves to even) when `willRound`, else floored.
    static Vec3Int ToInt(Vec3 v, bool willRound);

    // |direction × (v − origin)|: the distance to the line only for a unit `direction`
    // (scaled by its length otherwise).
    static float DistanceToLine(Vec3 v, Vec3 origin, Vec3 direction);
    static float DistanceToLine(Vec3 v, const Ray& ray) { return DistanceToLine(v, ray.origin, ray.direction); }
    // Foot of the perpendicular from `v` on the infinite line; a zero direction gives `origin`.
    static Vec3 NearestPointOnLine(Vec3 v, Vec3 origin, Vec3 direction);
    static Vec3 NearestPointOnLine(Vec3 v, const Ray& ray) { return NearestPointOnLine(v, ray.origin, ray.direction); }

    // Angle of `v` in degrees, in (−90, 270]: (1, 0) is 0, (0, 1) is 90, (0, −1) is 270.
    // The zero vector gives 180.
    static float ToAngle(Vec2 v);
    // ToAngle(second) − ToAngle(first), not wrapped.
    static float AngleTo(Vec2 first, Vec2 second) { return ToAngle(second) - ToAngle(first); }
    // `v` turned about z by `degrees`; positive turns x towards y.
    static Vec2 Rotate(Vec2 v, float degrees);
};

}  // namespace bloom
