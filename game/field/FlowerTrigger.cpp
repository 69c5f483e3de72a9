/*
 * Grows flowers from volume contacts: an entering placement point gets a pooled flower, moved
 * there and opened, and a flower that leaves is closed.
 */
#include "FlowerTrigger.h"

#include "Flower.h"
#include "PoolManager.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace bloom {

void FlowerTrigger::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag("FlowerPlacement")) PlaceFlower(other.transform());
}

void FlowerTrigger::OnTriggerExit(Collider& other) {
    GameObject& go = other.gameObject();
    // The lookup may find no Flower; OpenFlower accepts null.
    if (go.CompareTag("Flower")) OpenFlower(go.GetComponent<Flower>(), false);
}

void FlowerTrigger::PlaceFlower(Transform& placement) {
    // A scene without a flower pool simply grows no flowers.
    Flower* flower = PoolManager::I ? PoolManager::I->GetObject<Flower>() : nullptr;
    if (!flower) return;
    // Moved before opening, so the animation doesn't start where the flower last stood.
    flower->transform().SetPosition(placement.position());
    OpenFlower(flower, true);
}

void FlowerTrigger::OpenFlower(Flower* flower, bool isOpen) {
    if (!flower) return;
    if (isOpen)
        flower->Open();
    else
        flower->Close();
}

}  // namespace bloom
