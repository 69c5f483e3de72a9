/*
 * Builds changed copies of vectors and answers small geometric questions about lines and plane
 * angles. The transform overloads read a position and hand over to the inline vector versions in
 * the header. Nothing is stored, and inputs are taken by value, so callers must use the result.
 */
#include "VectorExtentions.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/scene/Transform.h"

namespace bloom {

Vec3 VectorExtentions::WithX(Vec3 v, const Transform& t) { return WithX(v, t.position()); }
Vec3 VectorExtentions::WithY(Vec3 v, const Transform& t) { return WithY(v, t.position()); }
Vec3 VectorExtentions::WithZ(Vec3 v, const Transform& t) { return WithZ(v, t.position()); }

Vec3 VectorExtentions::With(Vec3 v, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

Vec3 VectorExtentions::Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vec2 VectorExtentions::Abs(Vec2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }

Vec3Int VectorExtentions::ToInt(Vec3 v, bool willRound) {
    // nearbyint follows the default rounding mode: nearest, ties to even.
    auto convert = [willRound](float f) { return int(willRound ? std::nearbyint(f) : std::floor(f)); };
    return {convert(v.x), convert(v.y), convert(v.z)};
}

float VectorExtentions::DistanceToLine(Vec3 v, Vec3 origin, Vec3 direction) {
    // For direction (2, 0, 0) and an offset of (3, 4, 0) this gives 8; the unit direction gives 4.
    return Vec3::Cross(direction, v - origin).Magnitude();
}

Vec3 VectorExtentions::NearestPointOnLine(Vec3 v, Vec3 origin, Vec3 direction) {
    // Normalised here, so unlike DistanceToLine this accepts a direction of any length.
    Vec3 d = direction.Normalized();
    return origin + d * Vec3::Dot(v - origin, d);
}

float VectorExtentions::ToAngle(Vec2 v) {
    constexpr float kPi = 3.14159274f;
    constexpr float kRad2Deg = 57.29578f;
    Vec2 n = v.Normalized();
    float a;
    // Each inverse function covers only half a turn, so the quadrant picks the formula; (-1, 0)
    // falls to the last branch and gives 180.
    if (n.x > 0)
        a = std::asin(n.y);
    else if (n.y > 0)
        a = std::acos(n.x);
    else
        a = std::asin(Mathf::Clamp(-n.y, -1.0f, 1.0f)) + kPi;
    return a * kRad2Deg;
}

Vec2 VectorExtentions::Rotate(Vec2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace bloom
