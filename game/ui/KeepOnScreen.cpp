#include "KeepOnScreen.h"

#include <cmath>
#include <cstring>

#include "engine/data/FieldVisitor.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace bloom {

namespace {

bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void KeepOnScreen::Start() {
    base_ = transform().localPosition();
    rect_ = gameObject().GetComponent<RectTransform>();
}

void KeepOnScreen::LateUpdate() {
    // Back over its parent; when it is there already, the subtree's placement need not be worked out again.
    if (!SameBits(transform().localPosition(), base_)) transform().SetLocalPosition(base_);
    const Camera* camera = Camera::main(scene());
    const RectTransform* rect = rect_;
    if (!camera || !rect) return;
    const float half = rect->sizeDelta.x / 2;
    const Vec3 left = camera->WorldToViewportPoint(transform().TransformPoint({-half, 0, 0}));
    const Vec3 right = camera->WorldToViewportPoint(transform().TransformPoint({half, 0, 0}));
    if (left.z <= 0 || right.z <= 0) return;
    float shift = 0;  // in viewport widths
    if (left.x < margin && right.x > 1 - margin)
        shift = 0.5f - (left.x + right.x) / 2;
    else if (left.x < margin)
        shift = margin - left.x;
    else if (right.x > 1 - margin)
        shift = 1 - margin - right.x;
    if (shift == 0) return;
    // How far one world unit along the camera's right moves it on screen, at its depth.
    const Vec3 side = camera->transform().right();
    const Vec3 centre = transform().position();
    const float perUnit = camera->WorldToViewportPoint(centre + side).x - camera->WorldToViewportPoint(centre).x;
    if (std::abs(perUnit) < 1e-6f) return;
    transform().SetPosition(centre + side * (shift / perUnit));
}

void KeepOnScreen::Fields(FieldVisitor& v) { v.Field("margin", margin); }

}  // namespace bloom
