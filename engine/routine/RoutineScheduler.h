// engine/routine owns timed routines hosted by behaviours: starting them,
// their waits for game seconds or for the end of the frame, and stopping
// them when asked or when their host is destroyed or stops being live.
#pragma once
#include <cstdint>
#include <vector>

#include "../scene/Scene.h"
#include "Routine.h"

namespace bloom {

class RoutineScheduler;

// Names one started routine. Safe to keep, query and stop after the routine
// has ended; a default handle names none.
struct RoutineHandle {
    RoutineScheduler* scheduler = nullptr;
    uint32_t slot = 0;
    uint32_t generation = 0;
};

// The runtime's one scheduler, a scene service. Storage is reused: once warm,
// starting, waiting and resuming allocate nothing (coroutine frames too come
// back for reuse, see Routine.h).
class RoutineScheduler final : public SceneListener {
public:
    explicit RoutineScheduler(Scene& scene);
    // Frees any frame still held; never touches the scene, which goes first.
    ~RoutineScheduler() override;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs `r` at once up to its first wait (or its end) with `host` as its
    // owner. A host that is not live runs nothing; the handle then names none.
    RoutineHandle StartRoutine(Behaviour& host, Routine r);
    // Ends the routine without resuming it again; its frame is freed at once,
    // or as soon as it next waits when it is the one running now. Stale: nothing.
    void StopRoutine(RoutineHandle h);
    // Stops every routine `host` owns.
    void StopAllRoutines(const Behaviour& host);
    // Started, not yet ended and not stopped.
    bool IsRunning(RoutineHandle h) const;
    // Routines started and not yet ended.
    int runningCount() const { return running_; }
    // Makes room for `routines` routines at once (slots and wait lists), so
    // that a level which runs no more than that allocates nothing for them.
    void Reserve(size_t routines);

    // Resumes, in the order they began waiting, routines whose wait for
    // seconds has ended by game time `now` and that began waiting in an
    // earlier frame (frame step 4).
    void ResumeTimed(float now);
    // Resumes routines that were waiting for the end of the frame when the
    // pass began (frame step 6).
    void ResumeEndOfFrame();

    void OnObjectDestroyed(GameObject& obj) override;
    void OnBehaviourUnlive(Behaviour& b) override;

private:
    friend struct WaitForSeconds;
    friend struct WaitForEndOfFrame;
    enum class Wait : uint8_t { None, Seconds, EndOfFrame };
    struct Slot {
        Routine::Handle frame;  // none: the slot is free
        Behaviour* host = nullptr;
        uint32_t generation = 0;
        Wait wait = Wait::None;
        bool running = false;        // inside resume now
        bool stopRequested = false;  // stopped while running; freed when it next waits
        float until = 0;             // end of a wait for seconds
        long sinceFrame = 0;         // frame in which the wait began
    };
    struct Waiter {
        uint32_t slot;
        uint32_t generation;
    };

    void SuspendSeconds(uint32_t slot, float seconds);
    void SuspendEndOfFrame(uint32_t slot);
    uint32_t Allocate();
    void Run(uint32_t slot);
    void Stop(uint32_t slot);
    void Finish(uint32_t slot);
    bool Waiting(const Waiter& w, Wait kind) const;

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<Waiter> timed_;
    std::vector<Waiter> endOfFrame_;
    std::vector<Waiter> endOfFrameWork_;
    int running_ = 0;
};

// The host scene's scheduler: starts `r` on `host` (see StartRoutine above).
// Without a scheduler in the scene nothing runs and the handle names none.
RoutineHandle StartRoutine(Behaviour& host, Routine r);
// Stops the routine `h` names, if it still runs.
void StopRoutine(RoutineHandle h);
// Stops every routine `host` owns.
void StopAllRoutines(Behaviour& host);

}  // namespace bloom
