// A timed routine: a coroutine function of a behaviour that waits with
// `co_await WaitForSeconds{s}` or `co_await WaitForEndOfFrame{}`, e.g.
//     Routine Gate::OpenFlowers(bool fresh, float delay) {
//         co_await WaitForSeconds{delay};
//         ...
//     }
// It runs only once handed to StartRoutine (RoutineScheduler.h). A coroutine
// keeps its arguments but not what a lambda captured: write routines as member
// or free functions, not capturing lambdas.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

#include "Coroutine.h"

namespace bloom {

class RoutineScheduler;

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint32_t slot = 0;

        // Coroutine frames come from freed frames of the same size class when
        // there are any, so that starting routines in steady play allocates
        // nothing once warm. Freed frames are kept for the next routines.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
        // Nothing runs until the scheduler takes it.
        co::suspend_always initial_suspend() noexcept { return {}; }
        // Stays suspended at the end so that the scheduler frees it.
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { throw; }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : frame_(std::exchange(o.frame_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Drop();
            frame_ = std::exchange(o.frame_, {});
        }
        return *this;
    }
    // A routine never started is freed without running.
    ~Routine() { Drop(); }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : frame_(h) {}
    Handle Release() { return std::exchange(frame_, {}); }
    void Drop() {
        if (frame_) frame_.destroy();
        frame_ = {};
    }
    Handle frame_;
};

// Waits `seconds` of game time; resumes in step 4 of the first frame whose
// time is at or past the end. Zero or less still waits for the next frame.
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits for step 6 of the current frame, after LateUpdate and the draw
// (the next frame's step 6 when started there or between frames).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace bloom
