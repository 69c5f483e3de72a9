#include "Image.h"

#include <cmath>

#include "../core/Mathf.h"
#include "../data/FieldVisitor.h"

namespace bloom {

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("sprite", sprite);
    v.Field("fillAmount", fillAmount_);
    v.Enum("fillMethod", fillMethod, {"Horizontal", "Vertical", "Radial360"});
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillClockwise", fillClockwise);
    v.Field("preserveAspect", preserveAspect);
}

// Scene data writes the field directly, so the reading side clamps too.
float Image::fillAmount() const { return std::isnan(fillAmount_) ? 0.0f : Mathf::Clamp01(fillAmount_); }

void Image::SetFillAmount(float f) { fillAmount_ = std::isnan(f) ? 0.0f : Mathf::Clamp01(f); }

}  // namespace bloom
