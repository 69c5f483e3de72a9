// Base of every pooled object. The pool makes each object once when the scene
// starts (OnCreated), hands it out again and again (OnSpawn); the object takes
// itself out of play (OnDeactivate). Pooled objects are never destroyed in play.
#pragma once
#include "engine/scene/Behaviour.h"

namespace bloom {

class PoolObject : public Behaviour {
public:
    // Takes the object out of play; at least deactivates its object.
    virtual void OnDeactivate() = 0;
    // Readies the object for a new use; the pool calls it at every hand-out.
    virtual void OnSpawn() = 0;
    // Called by the pool once, right after making the object; leaves it inactive.
    virtual void OnCreated() = 0;
};

}  // namespace bloom
