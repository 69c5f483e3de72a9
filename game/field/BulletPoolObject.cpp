/*
 * Flies a pooled projectile straight ahead and ties its pool life to the active flag: off when
 * created, on at spawn, off on deactivation.
 */
#include "BulletPoolObject.h"

#include "engine/core/Time.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace bloom {

namespace {
constexpr float kSpeed = 20;  // units per second
}

void BulletPoolObject::Update() {
    Transform& t = transform();
    // Scaled by frame time: a 0.05 s frame moves it 1 unit.
    t.SetPosition(t.position() + t.forward() * (Time::Now().deltaTime * kSpeed));
}

void BulletPoolObject::OnDeactivate() { gameObject().SetActive(false); }

void BulletPoolObject::OnSpawn() { gameObject().SetActive(true); }

void BulletPoolObject::OnCreated() { OnDeactivate(); }

void BulletPoolObject::Fields(FieldVisitor& v) { v.Ref("rb", rb); }

}  // namespace bloom
