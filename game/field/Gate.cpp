#include "Gate.h"

namespace bloom {

void Gate::OnChooseCorrect() {}

void Gate::OnChooseWrong() {}

}  // namespace bloom
