// The weather gate: the right choice fades the grass in, stops the rot,
// releases butterflies and opens fresh flowers; the wrong one plays its effect
// and opens rotten flowers.
#pragma once
#include <string_view>
#include <vector>

#include "Gate.h"
#include "engine/routine/Routine.h"

namespace bloom {

class MeshRenderer;
class ParticleSystem;

class WeatherGate : public Gate {
public:
    GameObject* ps_correct = nullptr;          // right-choice effect, switched on
    GameObject* ps_wrong = nullptr;            // wrong-choice effect, switched on
    GameObject* correctAnimTrigger = nullptr;  // the right side's area triggers, switched on
    GameObject* wrongAnimTrigger = nullptr;    // the wrong side's area triggers, switched on
    ParticleSystem* psRotten = nullptr;        // rot, stopped on the right choice
    ParticleSystem* psButterfly = nullptr;     // its object is switched on on the right choice
    MeshRenderer* mesh_grass = nullptr;        // its "_Dissolve" falls from 1 to 0 on the right choice
    MeshRenderer* mesh_desert = nullptr;       // nothing reads it
    std::vector<Transform*> freshFlowerPos;    // one fresh flower each after the right choice
    std::vector<Transform*> rottenFlowerPos;   // one rotten flower each after the wrong choice

    // Effects on, rot off, butterflies; fresh flowers after 1.5 s; the grass fades in over 3 s.
    void CorrectAction() override;
    // Wrong effects on; rotten flowers after 1.5 s.
    void WrongAction() override;

    std::string_view TypeName() const override { return "WeatherGate"; }
    void Fields(FieldVisitor& v) override;

private:
    // After `delay` seconds opens one pooled flower per anchor, one at the end of each frame from the
    // frame that reaches `delay` on; without a flower pool it opens none.
    Routine OpenFlowers(bool isFresh, float delay);

    float dissolve = 1;  // the grass's dissolve value while it fades in
};

}  // namespace bloom
