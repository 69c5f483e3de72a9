// Rotation as a unit quaternion. Euler angles are in degrees and are applied
// about z first, then x, then y (so a rotation reads yaw · pitch · roll).
#pragma once
#include <cmath>

#include "Vec3.h"

namespace bloom {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    // Rotation from Euler angles in degrees, z then x then y.
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    // Rotation of `degrees` about `axis` (need not be unit length; zero axis gives identity).
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Rotation whose forward (z) is `forward` and whose up is as close to `up` as possible.
    // A zero forward gives identity.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // Spherical interpolation with t clamped to 0..1, along the shorter arc.
    static Quat Slerp(Quat a, Quat b, float t);
    static Quat SlerpUnclamped(Quat a, Quat b, float t);
    static Quat Inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quat a, Quat b);

    // Euler angles in degrees, each in 0..360, such that Euler(EulerAngles()) is this rotation.
    Vec3 EulerAngles() const;
    // Inline: every rotation written to a transform goes through it.
    Quat Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        if (m < 1e-12f) return Identity();
        return {x / m, y / m, z / m, w / m};
    }

    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates a vector.
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    bool operator==(const Quat&) const = default;
};

}  // namespace bloom
