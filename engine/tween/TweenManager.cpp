#include "TweenManager.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace bloom {

namespace {
// Elapsed time and delays are summed frame by frame; this keeps 30 frames of
// 1/60 s a full half second.
constexpr float TimeSlack = 1e-5f;
}  // namespace

TweenManager::TweenManager(Scene& scene) { scene.AddListener(this); }

Tween TweenManager::Add(GameObject& target, TweenStep step, float duration) {
    if (target.destroyed() || target.destroyedFreeing()) return {};
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = slotCount_++;
        if (index % ChunkSize == 0) chunks_.push_back(std::make_unique<Slot[]>(ChunkSize));
        At(index).index = index;
    }
    Slot& s = At(index);
    s.state = State::Waiting;
    s.relative = false;
    s.yoyo = false;
    s.hasUpdate = false;
    s.ease = defaultEase;
    s.serial = nextSerial_++;
    s.loops = 1;
    s.played = 0;
    s.duration = duration > 0 ? duration : 0;
    s.invDuration = duration > 0 ? 1.0f / duration : 0;
    s.delay = 0;
    s.elapsed = 0;
    s.target = &target;
    s.step = std::move(step);
    s.apply = std::visit(
        [](auto& st) -> ApplyFn {
            using T = std::decay_t<decltype(st)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return [](TweenStep&, GameObject&, float) {};
            else
                return [](TweenStep& step, GameObject& o, float e) { std::get_if<T>(&step)->Apply(o, e); };
        },
        s.step);
    ++active_;
    return Tween(this, index, s.generation);
}

void TweenManager::Advance(float dt) {
    advancing_ = true;
    // Tweens made in this frame, by callbacks during this pass too, wait for the next one.
    const uint64_t madeBefore = std::min(nextSerial_, frameMark_);
    // Those made later in the frame (LateUpdate, the end of the frame, a scene load) count as made before the next.
    frameMark_ = UINT64_MAX;
    // Chunk by chunk, re-reading the count: callbacks may add chunks (slots
    // made now are skipped by their serial).
    for (uint32_t c = 0; c * ChunkSize < slotCount_; ++c) {
        Slot* chunk = chunks_[c].get();
        const uint32_t n = std::min(ChunkSize, slotCount_ - c * ChunkSize);
        for (uint32_t i = 0; i < n; ++i) {
            Slot& s = chunk[i];
            if (IsLive(s) && s.serial < madeBefore) Step(s, dt);
        }
    }
    advancing_ = false;
    for (Slot* s : releaseAfterAdvance_) Free(*s);
    releaseAfterAdvance_.clear();
}

void TweenManager::Step(Slot& s, float dt) {
    if (s.target->destroyed()) {
        KillSlot(s, false);
        return;
    }
    if (s.state == State::Waiting) {
        s.delay -= dt;
        if (s.delay > TimeSlack) return;
        dt = s.delay < 0 ? -s.delay : 0;  // the part of the frame after the delay ended
        Begin(s);
    }
    s.elapsed += dt;
    while (s.elapsed + TimeSlack >= s.duration) {
        if (s.duration <= 0 || (s.loops >= 0 && s.played + 1 >= s.loops)) {
            Complete(s);
            return;
        }
        s.elapsed -= s.duration;
        ++s.played;
    }
    float t = s.elapsed * s.invDuration;
    if (s.yoyo && s.played % 2 == 1) t = 1.0f - t;
    Apply(s, Evaluate(s.ease, t));
    if (s.hasUpdate) s.onUpdate();
}

void TweenManager::Begin(Slot& s) {
    s.state = State::Playing;
    s.delay = 0;
    std::visit(
        [&](auto& step) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(step)>, std::monostate>)
                step.Begin(*s.target, s.relative);
        },
        s.step);
}

void TweenManager::Apply(Slot& s, float e) { s.apply(s.step, *s.target, e); }

void TweenManager::Complete(Slot& s) {
    if (s.state == State::Waiting) Begin(s);
    // A yoyo that played an even number of times ends where it began.
    const bool back = s.yoyo && s.loops > 0 && s.loops % 2 == 0;
    s.state = State::Done;
    --active_;
    Apply(s, back ? 0.0f : 1.0f);
    if (s.hasUpdate) s.onUpdate();
    if (s.onComplete) s.onComplete();
    Release(s);
}

void TweenManager::KillSlot(Slot& s, bool complete) {
    if (!IsLive(s)) return;
    if (complete && !s.target->destroyed()) {
        Complete(s);
        return;
    }
    s.state = State::Done;
    --active_;
    Release(s);
}

void TweenManager::Release(Slot& s) {
    if (advancing_)
        releaseAfterAdvance_.push_back(&s);
    else
        Free(s);
}

PathStep TweenManager::SparePath() {
    if (sparePaths_.empty()) return {};
    PathStep step = std::move(sparePaths_.back());
    sparePaths_.pop_back();
    return step;
}

void TweenManager::Free(Slot& s) {
    s.state = State::Free;
    ++s.generation;
    s.target = nullptr;
    if (auto* path = std::get_if<PathStep>(&s.step)) {
        PathStep& spare = sparePaths_.emplace_back();
        spare.nodes.swap(path->nodes);
        spare.along.swap(path->along);
        spare.nodes.clear();
        spare.along.clear();
    }
    s.step = std::monostate{};
    s.onUpdate = nullptr;
    s.onComplete = nullptr;
    freeSlots_.push_back(s.index);
}

int TweenManager::Kill(GameObject& target, bool complete) {
    // Completion callbacks may make new tweens of the same target; they stay.
    const uint64_t madeBefore = nextSerial_;
    int killed = 0;
    for (uint32_t i = 0; i < slotCount_; ++i) {
        Slot& s = At(i);
        if (s.target == &target && IsLive(s) && s.serial < madeBefore) {
            KillSlot(s, complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::activeCount() const { return active_; }

void TweenManager::OnObjectDestroyed(GameObject& obj) {
    if (active_ > 0) Kill(obj, false);
}

TweenManager::Slot* TweenManager::Resolve(const Tween& t) {
    if (t.manager_ != this || t.index_ >= slotCount_) return nullptr;
    Slot& s = At(t.index_);
    return s.generation == t.generation_ && IsLive(s) ? &s : nullptr;
}

const TweenManager::Slot* TweenManager::Resolve(const Tween& t) const {
    return const_cast<TweenManager*>(this)->Resolve(t);
}

}  // namespace bloom
