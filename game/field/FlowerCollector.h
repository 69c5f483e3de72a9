// The woman's volumes: one wide that picks up flowers, one that fits her body
// and meets obstacles (a volume may do both, as the default has it), so that
// a flower within her reach is gathered while only a real touch costs her.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace bloom {

class FlowerCollector : public Behaviour {
public:
    bool collectsFlowers = true;  // "Flower" entering: collects the flower on that object, if any
    bool meetsObstacles = true;   // "Obstacle" entering: the woman's OnObstacleEnter

    void OnTriggerEnter(Collider& other) override;
    void Fields(FieldVisitor& v) override;

    std::string_view TypeName() const override { return "FlowerCollector"; }

private:
    void CollectFlower(GameObject& go);
};

}  // namespace bloom
