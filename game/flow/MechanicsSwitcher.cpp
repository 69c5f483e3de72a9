/*
 * Passes the entering player's trigger to GameManager as the hand-over, with this object as the
 * argument so that its three anchors go along.
 */
#include "MechanicsSwitcher.h"

#include "GameManager.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/Collider.h"

namespace bloom {

void MechanicsSwitcher::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag("Player")) GameManager::SwitchMechanics(*this);
}

void MechanicsSwitcher::Fields(FieldVisitor& v) {
    v.Ref("startPos", startPos);
    v.Ref("playerEndPos", playerEndPos);
    v.Ref("camStartPos", camStartPos);
}

}  // namespace bloom
