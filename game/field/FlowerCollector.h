// The woman's collecting volume: picks up flowers and reports obstacles to her.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace bloom {

class FlowerCollector : public Behaviour {
public:
    // "Flower": collects the flower on that object, if any; "Obstacle": the woman's OnObstacleEnter.
    void OnTriggerEnter(Collider& other) override;

    std::string_view TypeName() const override { return "FlowerCollector"; }

private:
    void CollectFlower(GameObject& go);
};

}  // namespace bloom
