// An area near a gate that sets the woman's reaction: a cheer entering the
// good side, a silent walk entering the bad side, running again on leaving.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace bloom {

class GateAreaTrigger : public Behaviour {
public:
    bool isEnter = false;  // the area's entry volume (else its exit volume)
    bool isGood = false;   // the area on the right side

    // "Player" entering: good entry cheers, bad entry SilentWalk, any exit Run.
    void OnTriggerEnter(Collider& other) override;

    std::string_view TypeName() const override { return "GateAreaTrigger"; }
    void Fields(FieldVisitor& v) override;
};

}  // namespace bloom
