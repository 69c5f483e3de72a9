// Replacing the alpha or the colour part of a colour value. Every operation
// takes its receiver first and returns a new value.
#pragma once
#include "engine/core/Color.h"

namespace bloom {

struct ColorExtentions {
    // A copy with alpha `a` (not clamped).
    static Color SetAlpha(Color color, float a) { return {color.r, color.g, color.b, a}; }
    // The r, g, b of `color2` with the alpha of `color`.
    static Color SetColor(Color color, Color color2) { return {color2.r, color2.g, color2.b, color.a}; }
    // A copy with alpha 0.
    static Color Transparent(Color color) { return SetAlpha(color, 0); }
    // A copy with alpha 1.
    static Color Opaque(Color color) { return SetAlpha(color, 1); }
};

}  // namespace bloom
