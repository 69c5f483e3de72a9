// A collider's world bounds as last worked out, with what they came from: its
// placement and, for a box, its numbers. Most of what lies on the track keeps
// still, so a read that finds those unchanged keeps the bounds rather than
// working out the shape again; the autopilot reads what lies ahead so many
// times a second.
#pragma once
#include "engine/physics/Collider.h"

namespace bloom {
class BoxCollider;
}

namespace bloom::app {

class ColliderOutline {
public:
    // `box` is the collider as a box, or none: then its bounds are worked out at every read.
    ColliderOutline(Collider* collider, const BoxCollider* box) : collider_(collider), box_(box) {}

    Collider* collider() const { return collider_; }
    const BoxCollider* box() const { return box_; }
    // The collider's bounds as it is now, bit for bit what Collider::bounds() gives.
    Bounds bounds();

private:
    struct From {
        Collider::Placement placement;
        Vec3 center, size;
    };
    Collider* collider_;
    const BoxCollider* box_;
    From from_{};
    Bounds bounds_{};
    bool known_ = false;
};

}  // namespace bloom::app
