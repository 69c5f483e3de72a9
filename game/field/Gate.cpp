#include "Gate.h"

namespace bloom {

void Gate::OnChooseCorrect() {
    if (isUsed) return;
    isUsed = true;
    CorrectAction();
}

void Gate::OnChooseWrong() {
    if (isUsed) return;
    isUsed = true;
    WrongAction();
}

}  // namespace bloom
