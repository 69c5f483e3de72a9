// Two-component float vector: screen positions, UI sizes, 2D angles.
#pragma once
#include <cmath>

namespace bloom {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Plain float division: s must be nonzero for a finite result.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares exactly, with no tolerance: 0 equals -0, and a vector holding NaN differs from
    // itself.
    constexpr bool operator==(const Vec2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // A vector of length 0.00001 or less normalises to zero.
    Vec2 Normalized() const {
        float m = Magnitude();
        // Avoids dividing by a length near zero; {3, 4} has length 5 and gives {0.6, 0.8}.
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }
    // Zero for perpendicular vectors; {1, 2} and {3, 4} give 3 + 8 = 11.
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static constexpr Vec2 Zero() { return {}; }
};

// Lets the scalar stand on the left as well.
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

}  // namespace bloom
