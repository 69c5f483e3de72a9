// Moves its object back and forth along the world x axis at 3 units per
// second, between its start x and start x + targetOffset. One whose only
// watcher is its collider sleeps while no other box comes near the run that
// collider sweeps, and slides the frames it missed when its placement is
// read: read that first, and its fields below are caught up too.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "game/ui/HeldSleepAsk.h"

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

private:
    void CatchUp() override;
    void Slide(float deltaTime);
    // Sleeps if its collider's run meets nothing.
    void TrySleeping();
    HeldSleepAsk holdAsk_;
};

}  // namespace bloom
