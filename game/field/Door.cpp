/*
 * Passes a "Player" contact to the parent gate as right or wrong; the door keeps no record, as the
 * gate itself ignores repeats.
 */
#include "Door.h"

#include "Gate.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace bloom {

void Door::OnTriggerEnter(Collider& other) {
    if (!parentGate || !other.gameObject().CompareTag("Player")) return;
    if (isCorrect)
        parentGate->OnChooseCorrect();
    else
        parentGate->OnChooseWrong();
}

void Door::Fields(FieldVisitor& v) {
    v.Field("isCorrect", isCorrect);
    v.Ref("parentGate", parentGate);
}

}  // namespace bloom
