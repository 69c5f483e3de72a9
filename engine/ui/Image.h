// A picture on a canvas: a sprite by name (the renderer maps names such as
// "circle", "ring", "heart" or "vibration_on" to pictures; an empty name is a
// plain quad) tinted by the colour, shown in part by its fill amount.
#pragma once
#include <string>

#include "Graphic.h"

namespace bloom {

// How a partial fill uncovers the picture. The fill origin is, for Horizontal:
// 0 left, 1 right; for Vertical: 0 bottom, 1 top; for Radial360 the edge the
// sweep starts from: 0 bottom, 1 right, 2 top, 3 left.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360 only
    // Keep the sprite's own aspect inside the rectangle (letterboxed).
    bool preserveAspect = false;

    std::string_view TypeName() const override { return "Image"; }
    void Fields(FieldVisitor& v) override;

    // The part of the picture shown, 0..1; 1 (the default) shows all of it.
    float fillAmount() const;
    // Sets the fill clamped to 0..1 (not a number: 0).
    void SetFillAmount(float f);

private:
    float fillAmount_ = 1;
};

}  // namespace bloom
