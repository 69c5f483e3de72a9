// Keeps a canvas in the world (the rank bar over the woman's head) inside the
// screen's width: when she walks the track's edge the bar slides sideways just
// far enough to stay whole, and back over her head as she returns.
#pragma once
#include <string_view>

#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"

namespace bloom {

class RectTransform;

class KeepOnScreen : public Behaviour {
public:
    float margin = 0.02f;  // least gap to the screen's side, a share of its width

    void Start() override;
    // After the camera has moved for the frame.
    void LateUpdate() override;

    std::string_view TypeName() const override { return "KeepOnScreen"; }
    void Fields(FieldVisitor& v) override;

private:
    Vec3 base_;                            // where it sits on its parent when nothing is cut off
    const RectTransform* rect_ = nullptr;  // its size; components stay as long as their object
};

}  // namespace bloom
