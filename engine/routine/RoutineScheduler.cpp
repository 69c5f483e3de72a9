#include "RoutineScheduler.h"

#include <algorithm>
#include <new>

#include "../core/Time.h"

namespace bloom {

namespace {
constexpr uint32_t kGone = UINT32_MAX;
// Game time is a float sum of frame times, so the frame that should land
// exactly on a wait's end may fall a hair short (more so late in a run); a
// frame within 1% of its own length of the end counts as reaching it.
float ReachTolerance() { return std::max(1e-5f, 0.01f * Time::Now().deltaTime); }

// Freed coroutine frames by size class (multiples of kFrameClass bytes up to
// kPooledFrames classes), each list linked through the frames themselves.
// Larger frames are rare and go straight to the heap.
constexpr std::size_t kFrameClass = 64;
constexpr std::size_t kPooledFrames = 32;
struct FreeFrame {
    FreeFrame* next;
};
FreeFrame* freeFrames[kPooledFrames] = {};

std::size_t FrameClass(std::size_t size) { return (size + kFrameClass - 1) / kFrameClass; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (c >= kPooledFrames) return ::operator new(size);
    if (FreeFrame* f = freeFrames[c]) {
        freeFrames[c] = f->next;
        return f;
    }
    return ::operator new(c * kFrameClass);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = FrameClass(size);
    if (c >= kPooledFrames) {
        ::operator delete(frame, size);
        return;
    }
    freeFrames[c] = new (frame) FreeFrame{freeFrames[c]};
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->SuspendSeconds(h.promise().slot, seconds);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->SuspendEndOfFrame(h.promise().slot);
}

RoutineScheduler::RoutineScheduler(Scene& scene) { scene.AddListener(this); }

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : slots_)
        if (s.frame) std::exchange(s.frame, {}).destroy();
}

RoutineHandle RoutineScheduler::StartRoutine(Behaviour& host, Routine r) {
    if (!host.isLive()) return {};
    const uint32_t i = Allocate();
    Slot& s = slots_[i];
    s.frame = r.Release();
    s.frame.promise().scheduler = this;
    s.frame.promise().slot = i;
    s.host = &host;
    ++running_;
    const RoutineHandle h{this, i, s.generation};
    Run(i);
    return h;
}

void RoutineScheduler::Reserve(size_t routines) {
    slots_.reserve(routines);
    free_.reserve(routines);
    timed_.reserve(routines);
    endOfFrame_.reserve(routines);
    endOfFrameWork_.reserve(routines);
}

uint32_t RoutineScheduler::Allocate() {
    if (!free_.empty()) {
        const uint32_t i = free_.back();
        free_.pop_back();
        return i;
    }
    slots_.emplace_back();
    return uint32_t(slots_.size() - 1);
}

void RoutineScheduler::Run(uint32_t i) {
    // The routine may start others and so move slots_: index, never hold a reference.
    Routine::Handle frame = slots_[i].frame;
    slots_[i].running = true;
    slots_[i].wait = Wait::None;
    try {
        frame.resume();
    } catch (...) {
        slots_[i].running = false;
        Finish(i);
        throw;
    }
    slots_[i].running = false;
    if (frame.done() || slots_[i].stopRequested) Finish(i);
}

void RoutineScheduler::Finish(uint32_t i) {
    Slot& s = slots_[i];
    Routine::Handle frame = std::exchange(s.frame, {});
    s.host = nullptr;
    s.wait = Wait::None;
    s.stopRequested = false;
    ++s.generation;
    free_.push_back(i);
    --running_;
    // Last: the frame's locals may start or stop routines as they go.
    frame.destroy();
}

void RoutineScheduler::Stop(uint32_t i) {
    Slot& s = slots_[i];
    if (!s.frame || s.stopRequested) return;
    if (s.running)
        s.stopRequested = true;
    else
        Finish(i);
}

void RoutineScheduler::StopRoutine(RoutineHandle h) {
    if (IsRunning(h)) Stop(h.slot);
}

void RoutineScheduler::StopAllRoutines(const Behaviour& host) {
    if (running_ == 0) return;
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].frame && slots_[i].host == &host) Stop(i);
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    if (h.scheduler != this || h.slot >= slots_.size()) return false;
    const Slot& s = slots_[h.slot];
    return s.frame && s.generation == h.generation && !s.stopRequested;
}

void RoutineScheduler::SuspendSeconds(uint32_t i, float seconds) {
    const Time& clock = Time::Now();
    Slot& s = slots_[i];
    s.wait = Wait::Seconds;
    s.until = clock.time + std::max(seconds, 0.0f);
    s.sinceFrame = clock.frameCount;
    timed_.push_back({i, s.generation});
}

void RoutineScheduler::SuspendEndOfFrame(uint32_t i) {
    Slot& s = slots_[i];
    s.wait = Wait::EndOfFrame;
    endOfFrame_.push_back({i, s.generation});
}

bool RoutineScheduler::Waiting(const Waiter& w, Wait kind) const {
    const Slot& s = slots_[w.slot];
    return s.frame && s.generation == w.generation && s.wait == kind;
}

void RoutineScheduler::ResumeTimed(float now) {
    const long frame = Time::Now().frameCount;
    const float reach = now + ReachTolerance();
    // Waits begun while resuming are appended and belong to a later frame.
    const size_t n = timed_.size();
    for (size_t k = 0; k < n; ++k) {
        const Waiter w = timed_[k];
        if (!Waiting(w, Wait::Seconds)) {
            timed_[k].slot = kGone;
            continue;
        }
        const Slot& s = slots_[w.slot];
        if (s.sinceFrame >= frame || reach < s.until) continue;
        timed_[k].slot = kGone;
        Run(w.slot);
    }
    timed_.erase(std::remove_if(timed_.begin(), timed_.end(), [](const Waiter& w) { return w.slot == kGone; }),
                 timed_.end());
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Waits begun during this pass go to the next frame's pass.
    endOfFrameWork_.swap(endOfFrame_);
    for (const Waiter& w : endOfFrameWork_)
        if (Waiting(w, Wait::EndOfFrame)) Run(w.slot);
    endOfFrameWork_.clear();
}

void RoutineScheduler::OnObjectDestroyed(GameObject& obj) {
    if (running_ == 0) return;
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].frame && &slots_[i].host->gameObject() == &obj) Stop(i);
}

void RoutineScheduler::OnBehaviourUnlive(Behaviour& b) { StopAllRoutines(b); }

RoutineHandle StartRoutine(Behaviour& host, Routine r) {
    RoutineScheduler* s = host.scene().Service<RoutineScheduler>();
    return s ? s->StartRoutine(host, std::move(r)) : RoutineHandle{};
}

void StopRoutine(RoutineHandle h) {
    if (h.scheduler) h.scheduler->StopRoutine(h);
}

void StopAllRoutines(Behaviour& host) {
    if (RoutineScheduler* s = host.scene().Service<RoutineScheduler>()) s->StopAllRoutines(host);
}

}  // namespace bloom
