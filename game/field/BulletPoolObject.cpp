#include "BulletPoolObject.h"

#include "engine/data/FieldVisitor.h"
#include "engine/physics/Collider.h"

namespace bloom {

void BulletPoolObject::Update() {}

void BulletPoolObject::OnDeactivate() {}

void BulletPoolObject::OnSpawn() {}

void BulletPoolObject::OnCreated() {}

void BulletPoolObject::Fields(FieldVisitor& v) { v.Ref("rb", rb); }

}  // namespace bloom
