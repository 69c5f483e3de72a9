// A colour held as hue, saturation, value and alpha, for colour ramps that should
// travel around the colour circle rather than through grey. A plain value.
#pragma once
#include "engine/core/Color.h"

namespace bloom {

struct ColorHSV {
    float hue = 0;         // fraction of the colour circle: 0 red, 1/3 green, 2/3 blue
    float saturation = 0;  // 0 grey .. 1 full colour
    float value = 0;       // 0 black .. 1 full brightness
    float alpha = 0;       // 0 transparent .. 1 opaque

    ColorHSV() = default;
    // Hue wrapped into 0..1 (1.25 is 0.25, −0.25 is 0.75); the rest clamped to 0..1.
    ColorHSV(float h, float s, float v, float a);
    // Hue clamped (not wrapped: 1.25 is 1), saturation and value clamped, alpha 1.
    ColorHSV(float h, float s, float v);
    // Hue in degrees (wrapped), saturation, value and alpha in percent (clamped).
    ColorHSV(int h, int s, int v, int a);
    // As above with alpha 1.
    ColorHSV(int h, int s, int v);
    // Standard hexcone conversion of c's r, g, b; alpha is c.a unclamped.
    explicit ColorHSV(Color c);

    // Standard hexcone conversion back to RGB (not clamped); a is alpha.
    operator Color() const;

    // The fields, and setters that keep them in range: hue wrapped, the rest clamped.
    float h() const { return hue; }
    float s() const { return saturation; }
    float v() const { return value; }
    float a() const { return alpha; }
    void SetH(float x);
    void SetS(float x);
    void SetV(float x);
    void SetA(float x);

    // Interpolates at t (clamped to 0..1), the hue the short way round the circle
    // (exactly half way keeps the direct way). The result is always opaque: the
    // alphas of c1 and c2 are not used.
    static ColorHSV Lerp(ColorHSV c1, ColorHSV c2, float t);
    // The same on colours, each first converted to HSV.
    static ColorHSV Lerp(Color c1, Color c2, float t);
};

}  // namespace bloom
