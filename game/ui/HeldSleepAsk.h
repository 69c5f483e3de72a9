// How an obstacle far from everything asks to sleep with its collider held
// within the box the collider sweeps as it moves (the ball of a turn, the run
// of a slide): it sleeps while no other box meets that one. Refused, it asks
// again some frames later, as sleeping later costs nothing but time.
#pragma once
#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"

namespace bloom {

class HeldSleepAsk {
public:
    // Whether to ask this frame; after a refusal, only every few frames.
    bool Due() {
        if (wait_ > 0) {
            --wait_;
            return false;
        }
        wait_ = kRetry;
        return true;
    }
    // Sleeps through `sleep` (the behaviour's SleepDrivingTransform as a
    // holding driver) with `collider` held within `sweep`, when nothing else
    // meets that box and the transform takes the driver.
    template <class Sleep>
    void Ask(Collider& collider, const Bounds& sweep, Sleep&& sleep) {
        if (collider.AloneWithin(sweep) && sleep()) {
            collider.HoldWithin(sweep);
            wait_ = 0;
        }
    }

private:
    static constexpr unsigned char kRetry = 8;
    unsigned char wait_ = 0;
};

}  // namespace bloom
