#include "DelayedAction.h"

#include <utility>

#include "engine/routine/RoutineScheduler.h"

namespace bloom {

namespace {

// The routine owns its own copy of the action, so the DelayedAction may go at once.
Routine WaitThenRun(std::function<void()> action, float delay) {
    co_await WaitForSeconds{delay};
    if (action) action();
}

}  // namespace

DelayedAction::DelayedAction(std::function<void()> action_, float delay_) : action(std::move(action_)), delay(delay_) {}

void DelayedAction::Execute(Behaviour& host) const { StartRoutine(host, WaitThenRun(action, delay)); }

}  // namespace bloom
