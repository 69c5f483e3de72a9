// Receives animation events from clips and forwards them to the woman's
// animation state or to a designer-bound event list.
#pragma once
#include <string_view>

#include "engine/data/EventList.h"
#include "engine/scene/Behaviour.h"

namespace bloom {

class AnimCallbacks : public Behaviour {
public:
    EventList evtOnTrigger;  // may be empty

    // Sets the woman's AnimState to `newaAS`, a PlayerController::AnimStates value as an integer
    // (animation events pass integers).
    void SetAnimation(int newaAS);
    // Invokes evtOnTrigger, all its calls in order; empty does nothing.
    void ExecuteTrigger();

    std::string_view TypeName() const override { return "AnimCallbacks"; }
    void Fields(FieldVisitor& v) override;
};

}  // namespace bloom
