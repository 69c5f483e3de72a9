/*
 * Sorts what the hand's trigger meets by tag, passing it on to the bouquet or to the hand.
 */
#include "StackObjectCollector.h"

#include "StackController.h"
#include "StackObjects.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace bloom {

void StackObjectCollector::OnTriggerEnter(Collider& other) {
    GameObject& go = other.gameObject();
    if (go.CompareTag("StackedFlower")) {
        StackObjects* loose = go.GetComponent<StackObjects>();
        // canCollect needs no test here: OnCollected returns early when it is false.
        if (loose && !loose->isCollected) loose->OnCollected();
    } else if (go.CompareTag("End")) {
        if (StackController::I) StackController::I->OnFinished();
    }
}

}  // namespace bloom
