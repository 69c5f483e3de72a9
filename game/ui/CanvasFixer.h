// Fits the screen interface and the camera to the screen's shape once at
// start: narrow screens scale the interface by width and widen the view,
// middling ones blend, wide ones scale by height.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace bloom {

class CanvasScaler;

class CanvasFixer : public Behaviour {
public:
    CanvasScaler* cs = nullptr;  // the scaler on the same object, found at start

    // Aspect below 0.56: field of view + 8 degrees and match width (0); below 0.624: match 0.5; else height (1).
    void Start() override;

    std::string_view TypeName() const override { return "CanvasFixer"; }
};

}  // namespace bloom
