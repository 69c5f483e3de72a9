// RGBA colour with float channels, 0..1 in the usual range.
#pragma once
#include "Mathf.h"

namespace bloom {

// Does plain per-channel arithmetic on colours, with alpha treated like the other three channels.
// Only the t of Lerp is clamped: sums and products may leave 0..1, so White() + White() has alpha
// 2, and a caller that needs the usual range must clamp the result.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Alpha scales too: halving an opaque colour also makes its alpha 0.5.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr bool operator==(const Color&) const = default;

    // Interpolates every channel with t clamped to 0..1.
    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        // A channel going from 0.2 to 0.6 at t 0.25 gives 0.3. At t 1 rounding may leave a channel
        // slightly off y.
        return x + (y - x) * t;
    }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
};

}  // namespace bloom
