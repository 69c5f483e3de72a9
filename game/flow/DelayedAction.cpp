#include "DelayedAction.h"

#include <algorithm>
#include <utility>
#include <vector>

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

void DelayedAction::Reserve(int waits) {
    // Made together and dropped unstarted: their frames go back to the pool.
    std::vector<Routine> made;
    made.reserve(size_t(std::max(waits, 0)));
    for (int i = 0; i < waits; ++i) made.push_back(WaitThenRun({}, 0));
}

}  // namespace bloom
