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

void ConverterMachine::Fields(FieldVisitor& v) { v.Field("id", id); }

}  // namespace bloom
