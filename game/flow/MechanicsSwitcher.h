// The trigger at the end of the walking half: when the woman walks into it the
// game hands over to the runner half, using the three anchors below.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace bloom {

class MechanicsSwitcher : public Behaviour {
public:
    Transform* startPos = nullptr;      // where the hand's stack begins the runner half
    Transform* playerEndPos = nullptr;  // where the woman walks to hand over
    Transform* camStartPos = nullptr;   // the camera's runner view

    // A collider tagged "Player" entering starts the hand-over (GameManager::SwitchMechanics).
    void OnTriggerEnter(Collider& other) override;

    std::string_view TypeName() const override { return "MechanicsSwitcher"; }
    void Fields(FieldVisitor& v) override;
};

}  // namespace bloom
