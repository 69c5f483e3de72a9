// Scales a root canvas to the screen the way a layout designer expects: the
// interface is laid out at a reference resolution, and the scale blends the
// width ratio and the height ratio geometrically by matchWidthOrHeight
// (0: scale by width, 1: by height, 0.5: the geometric mean of both).
#pragma once
#include "../core/Vec2.h"
#include "../scene/Component.h"

namespace bloom {

class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  // 0..1

    std::string_view TypeName() const override { return "CanvasScaler"; }
    void Fields(FieldVisitor& v) override;

    // Screen pixels per canvas unit for a screen of the given size:
    // exp(lerp(log(w / refW), log(h / refH), match)), match clamped to 0..1.
    // A non-positive screen or reference size gives 1.
    float ScaleFor(float screenWidth, float screenHeight) const;
    // The same for the current screen.
    float ScaleFactor() const;
};

}  // namespace bloom
