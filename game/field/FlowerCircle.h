// Rings of flowers laid out once around this object at level start: plain
// copies of a template, not pooled flowers.
#pragma once
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace bloom {

class Prefab;

class FlowerCircle : public Behaviour {
public:
    struct Rule {
        float distance = 0;  // ring radius, world units
        float count = 0;     // flowers in the ring, also the divisor of the full turn

        void Fields(FieldVisitor& v);
    };

    const Prefab* prefab = nullptr;  // copied for every point of every ring
    std::vector<Rule> rules;

    // Lays out the rings in array order, before the first frame; each ring's first flower straight ahead.
    void Start() override;

    std::string_view TypeName() const override { return "FlowerCircle"; }
    void Fields(FieldVisitor& v) override;
};

}  // namespace bloom
