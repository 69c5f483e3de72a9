#include "ColliderOutline.h"

#include <cstring>

#include "engine/physics/BoxCollider.h"

namespace bloom::app {

Bounds ColliderOutline::bounds() {
    if (!box_) return collider_->bounds();
    // Read as the shape would read them: the same bits give the same shape.
    const From from{collider_->placement(), box_->center(), box_->size()};
    static_assert(sizeof(From) == 16 * sizeof(float), "compared as plain bits");
    if (!known_ || std::memcmp(&from, &from_, sizeof from) != 0) {
        from_ = from;
        bounds_ = box_->ShapeAt(from.placement).bounds();
        known_ = true;
    }
    return bounds_;
}

}  // namespace bloom::app
