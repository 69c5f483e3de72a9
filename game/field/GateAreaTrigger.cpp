/*
 * Sets the woman's manner around a gate: an entry volume makes her cheer or walk silently, the
 * other kind makes her run.
 */
#include "GateAreaTrigger.h"

#include "engine/data/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/player/PlayerController.h"

namespace bloom {

void GateAreaTrigger::OnTriggerEnter(Collider& other) {
    PlayerController* woman = PlayerController::I;
    if (!woman || !other.gameObject().CompareTag("Player")) return;
    // Both kinds act when she enters them: isEnter tells the volume's role, not the contact event,
    // and isGood matters only when isEnter is set.
    if (!isEnter)
        woman->SetAnimState(PlayerController::AnimStates::Run);
    else if (isGood)
        woman->OnGoodAreaEntered(-1);  // a cheer picked at random
    else
        woman->SetAnimState(PlayerController::AnimStates::SilentWalk);
}

void GateAreaTrigger::Fields(FieldVisitor& v) {
    v.Field("isEnter", isEnter);
    v.Field("isGood", isGood);
}

}  // namespace bloom
