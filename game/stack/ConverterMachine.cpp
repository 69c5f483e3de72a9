/*
 * Sets the machine's sign and hands its number to bouquets that enter; whether the number suits a
 * bouquet is left to TryToSetNewID.
 */
#include "ConverterMachine.h"

#include "StackObjects.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace bloom {

void ConverterMachine::OnTriggerEnter(Collider& other) {
    GameObject& go = other.gameObject();
    if (!go.CompareTag("StackedFlower")) return;
    if (StackObjects* bouquet = go.GetComponent<StackObjects>()) bouquet->TryToSetNewID(id);
}

void ConverterMachine::Start() {
    // With id 2 only signs[1] is shown; an id beyond the list hides them all.
    for (size_t k = 0; k < signs.size(); ++k)
        if (signs[k]) signs[k]->SetActive(int(k) + 1 == id);
}

void ConverterMachine::Fields(FieldVisitor& v) {
    v.Field("id", id);
    v.Refs("signs", signs);
}

}  // namespace bloom
