#include "TweenManager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <type_traits>

namespace bloom {

namespace {
// Elapsed time and delays are summed frame by frame; this keeps 30 frames of
// 1/60 s a full half second.
constexpr float TimeSlack = 1e-5f;
}  // namespace

TweenManager::TweenManager(Scene& scene) : scene_(scene) { scene.AddListener(this); }

Tween TweenManager::Add(GameObject& target, TweenStep step, float duration) {
    if (target.destroyed() || target.destroyedFreeing()) return {};
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = slotCount_++;
        if (index % ChunkSize == 0) {
            chunks_.push_back(std::make_unique<Chunk>());
            // The lists of freed slots hold at most every slot.
            freeSlots_.reserve(chunks_.size() * ChunkSize);
            releaseAfterAdvance_.reserve(chunks_.size() * ChunkSize);
        }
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
    s.index = index;
    SlotBody& b = BodyAt(index);
    b.step = std::move(step);
    Chunk& chunk = *chunks_[index / ChunkSize];
    chunk.live |= uint64_t(1) << (index % ChunkSize);
    chunk.newest = s.serial;
    ++active_;
    return Tween(this, index, b.generation);
}

// The common case (playing on, no loop to wrap) inline in the pass; starting,
// wrapping, ending and dying go through the calls out of line. A target can
// only be destroyed while its scene has destroyed objects not yet freed (the
// freeing kills the target's tweens), so until then its flag is not read.
template <bool Careful>
[[gnu::always_inline]] inline void TweenManager::Step(Slot& s, SlotBody& b, float dt, uint64_t& live, uint64_t& rest) {
    // After game code (a callback, a value's getter or setter) the scene may hold destroyed objects: then the
    // slots left in the pass look at their targets (a step may run game code more than once).
    auto ranGameCode = [&] {
        if (!Careful && scene_.hasDestroyed()) [[unlikely]] {
            rest |= live;
            live = 0;
        }
    };
    if (s.state != State::Playing || (Careful && scene_.hasDestroyed())) [[unlikely]] {
        const std::optional<float> left = Prepare(s.index, dt);
        ranGameCode();
        if (!left) return;
        dt = *left;
    }
    s.elapsed += dt;
    if (s.elapsed + TimeSlack >= s.duration) [[unlikely]] {
        const bool playsOn = Wrap(s.index);
        ranGameCode();
        if (!playsOn) return;
    }
    float t = s.elapsed * s.invDuration;
    if (s.yoyo && (s.played & 1)) t = 1.0f - t;  // odd plays of a yoyo run back
    if (Apply(s, b, Evaluate(s.ease, t))) ranGameCode();
    if (s.hasUpdate) {
        b.onUpdate();
        ranGameCode();
    }
}

void TweenManager::Advance(float dt) {
    advancing_ = true;
    // Tweens made in this frame, by callbacks during this pass too, wait for the next one.
    const uint64_t madeBefore = std::min(nextSerial_, frameMark_);
    // Those made later in the frame (LateUpdate, the end of the frame, a scene load) count as made before the next.
    frameMark_ = UINT64_MAX;
    // Chunk by chunk, re-reading the count: callbacks may add chunks (slots
    // made now are skipped by their serial). A callback may end a later tween
    // of the same chunk, so each slot's state is looked at again.
    for (uint32_t c = 0; c < chunks_.size(); ++c) {
        Chunk& chunk = *chunks_[c];
        // A chunk whose tweens were all made before the frame steps every live slot unasked (a tween made during
        // the pass takes a slot whose bit is not in `live` as read here), and while the scene holds no destroyed
        // object it looks at no target. Once a step's game code destroys objects, the slots left go to `rest`: they
        // are stepped as those of a chunk holding tweens of this frame, which looks at each serial and the scene,
        // through the call out of line (one inline copy of the step is enough).
        uint64_t live = chunk.live, rest = 0;
        if (chunk.newest < madeBefore && !scene_.hasDestroyed()) {
            while (live) {
                const uint32_t k = uint32_t(std::countr_zero(live));
                live &= live - 1;
                Step<false>(chunk.slots[k], chunk.bodies[k], dt, live, rest);
            }
        } else {
            rest = live;
        }
        for (; rest; rest &= rest - 1) {
            const uint32_t k = uint32_t(std::countr_zero(rest));
            Slot& s = chunk.slots[k];
            if (s.serial < madeBefore) StepApart(s, chunk.bodies[k], dt);
        }
    }
    advancing_ = false;
    for (uint32_t i : releaseAfterAdvance_) Free(i);
    releaseAfterAdvance_.clear();
}

[[gnu::noinline]] void TweenManager::StepApart(Slot& s, SlotBody& b, float dt) {
    uint64_t none = 0;
    Step<true>(s, b, dt, none, none);
}

std::optional<float> TweenManager::Prepare(uint32_t i, float dt) {
    Slot& s = At(i);
    if (!IsLive(s)) return {};
    if (s.target->destroyed()) {
        KillSlot(i, false);
        return {};
    }
    if (s.state == State::Waiting) {
        s.delay -= dt;
        if (s.delay > TimeSlack) return {};
        dt = s.delay < 0 ? -s.delay : 0;  // the part of the frame after the delay ended
        Begin(i);
    }
    return dt;
}

bool TweenManager::Wrap(uint32_t i) {
    Slot& s = At(i);
    while (s.elapsed + TimeSlack >= s.duration) {
        if (s.duration <= 0 || (s.loops >= 0 && s.played + 1 >= s.loops)) {
            Complete(i);
            return false;
        }
        s.elapsed -= s.duration;
        ++s.played;
    }
    return true;
}

void TweenManager::Begin(uint32_t i) {
    Slot& s = At(i);
    s.state = State::Playing;
    s.delay = 0;
    std::visit(
        [&](auto& step) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(step)>, std::monostate>)
                step.Begin(*s.target, s.relative);
        },
        BodyAt(i).step);
}

[[gnu::always_inline]] inline bool TweenManager::Apply(Slot& s, SlotBody& b, float e) {
    // One branch per kind, each step's write inlined: cheaper on every frame than a call through a pointer.
    static_assert(std::variant_size_v<TweenStep> == 10, "a new kind of step needs its case below");
    GameObject& target = *s.target;
    TweenStep& step = b.step;
    // The transform kinds write placements only; a value's setter is game code.
    switch (step.index()) {
        case 1:
            std::get<1>(step).Apply(target, e);
            return false;
        case 2:
            std::get<2>(step).Apply(target, e);
            return false;
        case 3:
            std::get<3>(step).Apply(target, e);
            return false;
        case 4:
            std::get<4>(step).Apply(target, e);
            return false;
        case 5:
            std::get<5>(step).Apply(target, e);
            return false;
        case 6:
            std::get<6>(step).Apply(target, e);
            return true;
        case 7:
            std::get<7>(step).Apply(target, e);
            return true;
        case 8:
            std::get<8>(step).Apply(target, e);
            return true;
        case 9:
            std::get<9>(step).Apply(target, e);
            return true;
        case 0:
            return false;  // a freed slot's
        default:
            __builtin_unreachable();  // a step is never left without a value: all are moved without throwing
    }
}

void TweenManager::Complete(uint32_t i) {
    Slot& s = At(i);
    if (s.state == State::Waiting) Begin(i);
    // A yoyo that played an even number of times ends where it began.
    const bool back = s.yoyo && s.loops > 0 && s.loops % 2 == 0;
    Finish(i);
    SlotBody& b = BodyAt(i);
    Apply(s, b, back ? 0.0f : 1.0f);
    if (s.hasUpdate) b.onUpdate();
    if (b.onComplete) b.onComplete();
    Release(i);
}

void TweenManager::KillSlot(uint32_t i, bool complete) {
    Slot& s = At(i);
    if (!IsLive(s)) return;
    if (complete && !s.target->destroyed()) {
        Complete(i);
        return;
    }
    Finish(i);
    Release(i);
}

void TweenManager::Finish(uint32_t i) {
    At(i).state = State::Done;
    chunks_[i / ChunkSize]->live &= ~(uint64_t(1) << (i % ChunkSize));
    --active_;
}

void TweenManager::Release(uint32_t i) {
    if (advancing_)
        releaseAfterAdvance_.push_back(i);
    else
        Free(i);
}

PathStep TweenManager::SparePath() {
    if (sparePaths_.empty()) return {};
    PathStep step = std::move(sparePaths_.back());
    sparePaths_.pop_back();
    return step;
}

void TweenManager::ReservePaths(size_t paths, size_t nodes) {
    sparePaths_.reserve(paths);
    for (PathStep& spare : sparePaths_) {
        spare.nodes.reserve(nodes);
        spare.along.reserve(nodes);
    }
    while (sparePaths_.size() < paths) {
        PathStep& spare = sparePaths_.emplace_back();
        spare.nodes.reserve(nodes);
        spare.along.reserve(nodes);
    }
}

void TweenManager::Free(uint32_t i) {
    Slot& s = At(i);
    SlotBody& b = BodyAt(i);
    s.state = State::Free;
    ++b.generation;
    s.target = nullptr;
    if (auto* path = std::get_if<PathStep>(&b.step)) {
        PathStep& spare = sparePaths_.emplace_back();
        spare.nodes.swap(path->nodes);
        spare.along.swap(path->along);
        spare.nodes.clear();
        spare.along.clear();
    }
    b.step = std::monostate{};
    b.onUpdate = nullptr;
    b.onComplete = nullptr;
    freeSlots_.push_back(i);
}

int TweenManager::Kill(GameObject& target, bool complete) {
    // Completion callbacks may make new tweens of the same target; they stay.
    const uint64_t madeBefore = nextSerial_;
    int killed = 0;
    for (uint32_t c = 0; c < chunks_.size(); ++c) {
        Chunk& chunk = *chunks_[c];
        for (uint64_t live = chunk.live; live; live &= live - 1) {
            const uint32_t k = uint32_t(std::countr_zero(live));
            const Slot& s = chunk.slots[k];
            if (s.target == &target && IsLive(s) && s.serial < madeBefore) {
                KillSlot(c * ChunkSize + k, complete);
                ++killed;
            }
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
    return BodyAt(t.index_).generation == t.generation_ && IsLive(s) ? &s : nullptr;
}

const TweenManager::Slot* TweenManager::Resolve(const Tween& t) const {
    return const_cast<TweenManager*>(this)->Resolve(t);
}

}  // namespace bloom
