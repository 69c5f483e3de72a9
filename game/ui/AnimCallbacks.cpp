#include "AnimCallbacks.h"

#include "engine/data/FieldVisitor.h"
#include "game/player/PlayerController.h"

namespace bloom {

void AnimCallbacks::SetAnimation(int newaAS) {
    using AS = PlayerController::AnimStates;
    // Clip events carry a plain integer; one outside the states names nothing to play.
    if (newaAS < int(AS::IdleHappy) || newaAS > int(AS::Run)) return;
    if (PlayerController::I) PlayerController::I->SetAnimState(AS(newaAS));
}

void AnimCallbacks::ExecuteTrigger() { evtOnTrigger.Invoke(); }

void AnimCallbacks::Fields(FieldVisitor& v) { v.Field("evtOnTrigger", evtOnTrigger); }

}  // namespace bloom
