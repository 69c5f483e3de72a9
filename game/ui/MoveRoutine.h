// Moves its object back and forth along the world x axis at 3 units per
// second, between its start x and start x + targetOffset.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace bloom {

class MoveRoutine : public Behaviour {
public:
    static constexpr float speed = 3;  // units per second

    float targetOffset = 0;  // signed distance from the start x to the other end
    bool isInit = false;     // started
    float targetPos = 0;     // x of the other end
    float dir = 1;           // +1 or -1
    float min = 0;           // ends of the run
    float max = 0;
    float crntx = 0;  // x reached in the last frame

    // Takes the ends of the run from the start x.
    void Start() override;
    // Moves by speed * frame time within min..max; reaching an end exactly turns it round.
    void Update() override;

    std::string_view TypeName() const override { return "MoveRoutine"; }
    void Fields(FieldVisitor& v) override;
};

}  // namespace bloom
