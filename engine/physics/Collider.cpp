/*
 * Keeps the physics world told of one collider through its proxy_, for as long as world_ is set.
 * OnLive adds it to the scene's PhysicsWorld if there is one; without a world the notices do
 * nothing and AloneWithin answers false. The shape is worked out from placement() at each call, so
 * Raycast needs no world.
 */
#include "Collider.h"

#include "../data/FieldVisitor.h"
#include "../scene/GameObject.h"
#include "../scene/Scene.h"
#include "PhysicsWorld.h"

namespace bloom {

ColliderShape Collider::worldShape() const { return ShapeAt(placement()); }

bool Collider::Raycast(const Ray& ray, RaycastHit& out, float maxDistance) {
    float distance;
    Vec3 normal;
    // On a miss, out keeps what it held; distance and normal are read only after a hit.
    if (!worldShape().Raycast(ray, maxDistance, distance, normal)) return false;
    out = {this, ray.GetPoint(distance), normal, distance};
    return true;
}

void Collider::Fields(FieldVisitor& v) {
    v.Field("isTrigger", isTrigger_);
    NumbersChanged();  // they may have been set
}

void Collider::NumbersChanged() {
    if (world_) world_->NumbersSet(proxy_);
}

void Collider::OnPlacementChanged() {
    if (world_) world_->Touch(proxy_, false);
}

void Collider::OnHoldEnded() {
    if (world_) world_->Unhold(proxy_);
}

bool Collider::AloneWithin(const Bounds& envelope) const {
    // Registered, it watches its transform: then nothing else may.
    return world_ && transform().watchedOnce() && world_->Alone(proxy_, envelope);
}

void Collider::HoldWithin(const Bounds& envelope) {
    if (world_) world_->Hold(proxy_, envelope);
}

void Collider::OnLive() {
    if (PhysicsWorld* w = scene().Service<PhysicsWorld>()) w->Add(*this);
}

void Collider::OnUnlive() {
    if (world_) world_->Remove(*this);
}

void Collider::OnDestroyed() {
    if (world_) world_->Remove(*this);
}

}  // namespace bloom
