#include "ColorHSV.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace bloom {

namespace {
float WrapTurn(float x) { return Mathf::Clamp01(x - std::floor(x)); }

// Whether hue `to` is more than half a turn from hue `from`, so the short way is round the circle.
// Taken in double, where the difference of two hues is exact enough that exactly half a turn stays
// the direct way; in float, (from + 1) − to rounds that half down for some pairs (0.3 and 0.8).
bool MoreThanHalfATurn(float from, float to) { return std::fabs(double(to) - double(from)) > 0.5; }
}  // namespace

ColorHSV::ColorHSV(float h, float s, float v, float a)
    : hue(WrapTurn(h)), saturation(Mathf::Clamp01(s)), value(Mathf::Clamp01(v)), alpha(Mathf::Clamp01(a)) {}

ColorHSV::ColorHSV(float h, float s, float v)
    : hue(Mathf::Clamp01(h)), saturation(Mathf::Clamp01(s)), value(Mathf::Clamp01(v)), alpha(1) {}

ColorHSV::ColorHSV(int h, int s, int v, int a)
    : ColorHSV(float(h) / 360.0f, float(s) / 100.0f, float(v) / 100.0f, float(a) / 100.0f) {}

ColorHSV::ColorHSV(int h, int s, int v) : ColorHSV(h, s, v, 100) {}

ColorHSV::ColorHSV(Color c) : alpha(c.a) {
    float max = std::max({c.r, c.g, c.b});
    float min = std::min({c.r, c.g, c.b});
    float delta = max - min;
    value = max;
    saturation = max > 0 ? delta / max : 0;
    if (delta <= 0) return;  // grey: any hue would do, red by convention
    float h;
    if (max == c.r)
        h = (c.g - c.b) / delta;
    else if (max == c.g)
        h = (c.b - c.r) / delta + 2;
    else
        h = (c.r - c.g) / delta + 4;
    h /= 6;
    hue = h < 0 ? h + 1 : h;
}

ColorHSV::operator Color() const {
    float h6 = hue * 6;
    float sector = std::floor(h6);
    float f = h6 - sector;
    float p = value * (1 - saturation);
    float q = value * (1 - saturation * f);
    float t = value * (1 - saturation * (1 - f));
    switch ((int(sector) % 6 + 6) % 6) {
        case 0:
            return {value, t, p, alpha};
        case 1:
            return {q, value, p, alpha};
        case 2:
            return {p, value, t, alpha};
        case 3:
            return {p, q, value, alpha};
        case 4:
            return {t, p, value, alpha};
        default:
            return {value, p, q, alpha};
    }
}

void ColorHSV::SetH(float x) { hue = WrapTurn(x); }
void ColorHSV::SetS(float x) { saturation = Mathf::Clamp01(x); }
void ColorHSV::SetV(float x) { value = Mathf::Clamp01(x); }
void ColorHSV::SetA(float x) { alpha = Mathf::Clamp01(x); }

ColorHSV ColorHSV::Lerp(ColorHSV c1, ColorHSV c2, float t) {
    float h1 = c1.hue, h2 = c2.hue;
    // The short way round: the lower hue takes one more turn, so the blend passes through red.
    if (MoreThanHalfATurn(h1, h2)) {
        if (h1 < h2)
            h1 += 1;
        else
            h2 += 1;
    }
    t = Mathf::Clamp01(t);
    float h = WrapTurn(h1 + (h2 - h1) * t);
    float s = c1.saturation + (c2.saturation - c1.saturation) * t;
    float v = c1.value + (c2.value - c1.value) * t;
    return ColorHSV(h, s, v);
}

ColorHSV ColorHSV::Lerp(Color c1, Color c2, float t) { return Lerp(ColorHSV(c1), ColorHSV(c2), t); }

}  // namespace bloom
