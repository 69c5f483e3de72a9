// The hand's collecting volume: picks up loose bouquets and tells the hand when it meets the end.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace bloom {

class StackObjectCollector : public Behaviour {
public:
    // "StackedFlower": a loose bouquet joins the stack; else "End": the hand's OnFinished.
    void OnTriggerEnter(Collider& other) override;

    std::string_view TypeName() const override { return "StackObjectCollector"; }
};

}  // namespace bloom
