#include "DelayedAction.h"

#include <utility>

namespace bloom {

DelayedAction::DelayedAction(std::function<void()> action_, float delay_) : action(std::move(action_)), delay(delay_) {}

void DelayedAction::Execute(Behaviour& /*host*/) const {}

}  // namespace bloom
