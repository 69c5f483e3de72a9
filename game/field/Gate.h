// A choice gate of the field: the first door the woman walks through decides
// it once and for all, as the right or the wrong choice.
#pragma once
#include "engine/scene/Behaviour.h"

namespace bloom {

class Gate : public Behaviour {
public:
    bool isUsed = false;  // decided; never reset

    // What the gate does on the right choice.
    virtual void CorrectAction() = 0;
    // What the gate does on the wrong choice.
    virtual void WrongAction() = 0;
    // Decides the gate as right (CorrectAction), unless it is already decided.
    virtual void OnChooseCorrect();
    // Decides the gate as wrong (WrongAction), unless it is already decided.
    virtual void OnChooseWrong();
};

}  // namespace bloom
