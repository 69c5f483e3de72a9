/*
 * Sorts what enters the volume by tag: flowers are collected and obstacles reported to the woman,
 * each only while its switch is on.
 */
#include "FlowerCollector.h"

#include "Flower.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/player/PlayerController.h"

namespace bloom {

void FlowerCollector::OnTriggerEnter(Collider& other) {
    GameObject& go = other.gameObject();
    if (go.CompareTag("Flower")) {
        if (collectsFlowers) CollectFlower(go);
    } else if (go.CompareTag("Obstacle") && meetsObstacles) {
        if (PlayerController::I) PlayerController::I->OnObstacleEnter();
    }
}

void FlowerCollector::CollectFlower(GameObject& go) {
    // Destroyed objects are passed over, a tagged object without a Flower does nothing, and
    // Collect ignores a flower already taken.
    if (go.destroyed()) return;
    if (Flower* flower = go.GetComponent<Flower>()) flower->Collect();
}

void FlowerCollector::Fields(FieldVisitor& v) {
    v.Field("collectsFlowers", collectsFlowers);
    v.Field("meetsObstacles", meetsObstacles);
}

}  // namespace bloom
