#include "StackObjects.h"

#include "engine/data/FieldVisitor.h"
#include "engine/physics/Collider.h"

namespace bloom {

void StackObjects::OnDeactivate() {}

void StackObjects::OnSpawn() {}

void StackObjects::OnCreated() {}

void StackObjects::SetID(int newID) { id = newID; }

void StackObjects::TryToSetNewID(int /*machineID*/) {}

void StackObjects::OnCollected() {}

void StackObjects::Update() {}

void StackObjects::Drop(bool /*isFirst*/) {}

void StackObjects::DropAnim() {}

void StackObjects::OnTriggerEnter(Collider& /*other*/) {}

void StackObjects::BounceEffect(bool /*fromZero*/, bool /*useWave*/) {}

void StackObjects::ResetID() {}

void StackObjects::SetObjectVisible() {}

void StackObjects::ChangeHandAnim() {}

void StackObjects::Move() {}

void StackObjects::GotoEndPosition() {}

void StackObjects::GotoSideForMultiplier(GameObject& /*go*/) {}

void StackObjects::RemoveForLevelEnd() {}

void StackObjects::OnEndEntered() {}

void StackObjects::Fields(FieldVisitor& v) {
    v.Field("isCollected", isCollected);
    v.Field("canCollect", canCollect);
    v.Field("offset", offset);
    v.Refs("idObjects", idObjects);
    v.Ref("col", col);
}

}  // namespace bloom
