#include "CanvasScaler.h"

#include <cmath>

#include "../core/Mathf.h"
#include "../data/FieldVisitor.h"
#include "../platform/Screen.h"

namespace bloom {

void CanvasScaler::Fields(FieldVisitor& v) {
    v.Field("referenceResolution", referenceResolution);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const {
    if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blending in log space keeps a half match fair: a screen twice as wide and
    // half as tall as the reference scales by exactly 1.
    const float byWidth = std::log(screenWidth / referenceResolution.x);
    const float byHeight = std::log(screenHeight / referenceResolution.y);
    return std::exp(Mathf::Lerp(byWidth, byHeight, matchWidthOrHeight));
}

float CanvasScaler::ScaleFactor() const {
    return ScaleFor(float(Screen::Current().width), float(Screen::Current().height));
}

}  // namespace bloom
