// Trails another object at the offset it had at start, closing a fixed
// fraction of the gap every frame, in x and z only (it keeps its height).
#pragma once
#include <string_view>

#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"

namespace bloom {

class FollowWithDelay : public Behaviour {
public:
    Transform* previous = nullptr;  // the object followed; none: stays put
    float timer = 0;                // fraction of the gap closed per frame, used clamped to 0..1
    Vec3 offset;                    // own position minus previous's, taken at start

    // Takes the offset, before the first frame.
    void Start() override;
    // Closes `timer` of the gap in x and z; per frame, whatever the frame time.
    void Update() override;

    std::string_view TypeName() const override { return "FollowWithDelay"; }
    void Fields(FieldVisitor& v) override;
};

}  // namespace bloom
