#include "FlowerCollector.h"

#include "Flower.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/player/PlayerController.h"

namespace bloom {

void FlowerCollector::OnTriggerEnter(Collider& other) {
    GameObject& go = other.gameObject();
    if (go.CompareTag("Flower")) {
        CollectFlower(go);
    } else if (go.CompareTag("Obstacle")) {
        if (PlayerController::I) PlayerController::I->OnObstacleEnter();
    }
}

void FlowerCollector::CollectFlower(GameObject& go) {
    if (go.destroyed()) return;
    if (Flower* flower = go.GetComponent<Flower>()) flower->Collect();
}

}  // namespace bloom
