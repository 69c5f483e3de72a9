#include "Gate.h"

#include "engine/core/Observe.h"
#include "engine/scene/GameObject.h"

namespace bloom {

void Gate::OnChooseCorrect() {
    if (isUsed) return;
    isUsed = true;
    Observe::Emit("gate", gameObject().name, "good", "");
    CorrectAction();
}

void Gate::OnChooseWrong() {
    if (isUsed) return;
    isUsed = true;
    Observe::Emit("gate", gameObject().name, "bad", "");
    WrongAction();
}

}  // namespace bloom
