// Runs one action once, a number of seconds of game time later, as a timed
// routine of a host behaviour: if the host goes or is switched off first, the
// action never runs. Made at the call site, started, then dropped; the running
// wait keeps its own copy of the action.
#pragma once
#include <functional>

namespace bloom {

class Behaviour;

class DelayedAction {
public:
    // Stores the action (may be empty) and the delay in seconds.
    DelayedAction(std::function<void()> action, float delay);

    // Starts the wait on `host` and returns at once; the action never runs inside
    // Execute. A delay of 0 or less still waits for the next frame. Each call starts its own wait.
    void Execute(Behaviour& host) const;

    // Readies the memory of `waits` waits at once (routine frames are kept for
    // reuse once freed), so that a level running no more allocates nothing for them.
    static void Reserve(int waits);

    const std::function<void()> action;
    const float delay;
};

}  // namespace bloom
