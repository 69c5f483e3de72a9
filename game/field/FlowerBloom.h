// A keyboard toggle for a flower's bloom animation (Space), for trying it out.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace bloom {

class Animator;

class FlowerBloom : public Behaviour {
public:
    Animator* flowerAnim = nullptr;
    bool bloom = false;  // the value the next press gives the animator's "bloom"

    // On a Space press: "bloom" = bloom, then bloom flips.
    void Update() override;

    std::string_view TypeName() const override { return "FlowerBloom"; }
    void Fields(FieldVisitor& v) override;
};

}  // namespace bloom
