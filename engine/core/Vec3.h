// Three-component float vector. World axes: x right, y up, z forward.
#pragma once
#include <cmath>

#include "Mathf.h"

namespace bloom {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;

    // Index 0 is x and 1 is y; any other value gives z, so callers must keep i within 0 to 2.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // A vector of length 0.00001 or less normalises to zero.
    Vec3 Normalized() const {
        float m = Magnitude();
        // The threshold keeps a near-zero length from being divided by; {0, 3, 4} has length 5 and
        // gives {0, 0.6, 0.8}.
        return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
    }

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Right cross Up gives Forward: {1, 0, 0} and {0, 1, 0} yield {0, 0, 1}. Swapping the operands
    // flips the sign.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Interpolates with t clamped to 0..1.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Runs past the ends when t lies outside 0 to 1: going from 0 to 10 with t = 1.5 gives 15.
    static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Works per component, so the result may be a corner that is neither a nor b. fmin ignores a
    // NaN when the other value is a number.
    static Vec3 Min(Vec3 a, Vec3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
    static Vec3 Max(Vec3 a, Vec3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
    // Unsigned angle between two directions in degrees.
    static float Angle(Vec3 a, Vec3 b) {
        // The root of the product is both lengths multiplied, so the inputs need not be unit
        // length.
        float d = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        // With a zero vector the angle is undefined and the division below would be 0 / 0, so the
        // answer is set to 0.
        if (d < 1e-15f) return 0.0f;
        // Rounding can push the cosine of near-parallel vectors just past 1, where acos gives NaN.
        return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
};

inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Integer 3D vector, for grid cells and counts per axis.
struct Vec3Int {
    int x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vec3Int&) const = default;
    constexpr Vec3Int operator+(Vec3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3Int operator-(Vec3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    // Must be asked for by a cast; coordinates beyond 16777216 in size may round.
    constexpr explicit operator Vec3() const { return {float(x), float(y), float(z)}; }
};

}  // namespace bloom
