// One door of a gate: the woman walking into it decides the gate.
#pragma once
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace bloom {

class Gate;

class Door : public Behaviour {
public:
    bool isCorrect = false;      // the door of the right choice
    Gate* parentGate = nullptr;  // the gate it belongs to

    // "Player" entering: the gate's OnChooseCorrect or OnChooseWrong; other tags nothing.
    void OnTriggerEnter(Collider& other) override;

    std::string_view TypeName() const override { return "Door"; }
    void Fields(FieldVisitor& v) override;
};

}  // namespace bloom
