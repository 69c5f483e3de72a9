// A pooled projectile that flies straight along its own forward direction.
#pragma once
#include <string_view>

#include "PoolObject.h"

namespace bloom {

class BulletPoolObject : public PoolObject {
public:
    // The runtime has no rigid bodies; the projectile's collider stands in. Nothing reads it.
    Collider* rb = nullptr;

    // Each frame: forward at 20 units per second.
    void Update() override;
    void OnDeactivate() override;
    void OnSpawn() override;
    void OnCreated() override;

    std::string_view TypeName() const override { return "BulletPoolObject"; }
    void Fields(FieldVisitor& v) override;
};

}  // namespace bloom
