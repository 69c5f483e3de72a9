// The volume that makes flowers appear: a placement point coming into it gets a
// pooled flower that opens; flowers leaving it close again.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace bloom {

class Flower;

class FlowerTrigger : public Behaviour {
public:
    // "FlowerPlacement": a pooled flower at that point, opening; without a flower pool nothing grows.
    void OnTriggerEnter(Collider& other) override;
    // "Flower": that flower closes.
    void OnTriggerExit(Collider& other) override;

    std::string_view TypeName() const override { return "FlowerTrigger"; }

private:
    void PlaceFlower(Transform& placement);
    // Opens or closes `flower`; none does nothing.
    void OpenFlower(Flower* flower, bool isOpen);
};

}  // namespace bloom
