// engine/tween owns running tweens: eases, the step kinds, delays, loops,
// update and completion callbacks, kill, and the link of every tween to the
// scene object it belongs to. Tweens are made through the functions of Tw.h.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "../scene/Scene.h"
#include "Ease.h"
#include "Tween.h"
#include "TweenSteps.h"

namespace bloom {

// Runs every tween of one scene, once per frame, in the order of their slots. A tween dies with its target object: once
// the object is destroyed (marked, or freed) the tween is killed without completing and never touches it again. The
// manager must outlive its scene (the runtime frees the scene first); it listens to the scene for destroyed objects.
class TweenManager : public SceneListener {
public:
    // The ease of every tween that names none, read when a tween is made.
    static inline Ease defaultEase = Ease::OutQuad;

    explicit TweenManager(Scene& scene);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Opens a frame: tweens made from now until this frame's Advance has
    // run (in a physics step, an Update, a resumed routine, a callback of the
    // advance itself) belong to this frame and take their first step in the
    // next one, so a tween of duration d ends d after the frame that made it.
    void BeginFrame() { frameMark_ = nextSerial_; }
    // Advances every running tween by dt seconds of game time: a waiting
    // tween counts down its delay and, when it ends, reads its start value
    // and runs on with the rest of dt. Tweens made since BeginFrame, or during
    // this call, wait for the next call (without BeginFrame: only those made
    // during the call). A tween completes in the call in which its elapsed
    // time reaches its duration; it then writes exactly its end value.
    void Advance(float dt);

    // Starts a tween of `duration` seconds (negative counts as 0) on `target`
    // with the default ease. A target already destroyed gets no tween (the
    // handle is inactive). The functions of Tw.h build their steps and call this.
    Tween Add(GameObject& target, TweenStep step, float duration);
    // An empty path step with the room of one that finished, so that the
    // paths of a level need no new memory once the first ones are done.
    PathStep SparePath();
    // Keeps `paths` spare path steps with room for `nodes` nodes each (the
    // start position included), so that as many paths in the air at once need
    // no new memory. Spares already kept count towards it.
    void ReservePaths(size_t paths, size_t nodes);

    // Kills every tween of `target` (see Tween::Kill); returns how many.
    int Kill(GameObject& target, bool complete = false);
    // Number of active tweens (waiting or playing).
    int activeCount() const;

    void OnObjectDestroyed(GameObject& obj) override;

private:
    friend class Tween;
    enum class State : uint8_t { Free, Waiting, Playing, Done };

    // What the pass reads of every tween on every frame, packed apart from the
    // step and the callbacks so that a frame walks little memory; one cache
    // line each, which also makes a slot's place a shift of its index.
    struct alignas(64) Slot {
        State state = State::Free;
        bool relative = false;
        bool yoyo = false;
        bool hasUpdate = false;  // spares a look into the callback on every frame
        Ease ease = Ease::OutQuad;
        int loops = 1;
        int played = 0;
        float duration = 0;
        float invDuration = 0;
        float delay = 0;
        float elapsed = 0;
        uint64_t serial = 0;  // order of making: passes skip tweens made during them
        GameObject* target = nullptr;
        uint32_t index = 0;  // among all slots, for the calls out of line
    };
    // What is read when a tween changes its value, starts or ends.
    struct SlotBody {
        TweenStep step;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        uint32_t generation = 1;
    };
    // Slots live in fixed chunks so that a slot never moves while its callback
    // runs, even when that callback makes new tweens. A chunk marks its live
    // slots (waiting or playing) in one word, so that a pass and a kill by
    // target step over free and finished slots without looking at them.
    static constexpr uint32_t ChunkSize = 64;
    struct Chunk {
        uint64_t live = 0;
        uint64_t newest = 0;  // serial of the tween made last in one of its slots
        Slot slots[ChunkSize];
        SlotBody bodies[ChunkSize];
    };

    static bool IsLive(const Slot& s) { return s.state == State::Waiting || s.state == State::Playing; }
    Slot& At(uint32_t i) { return chunks_[i / ChunkSize]->slots[i % ChunkSize]; }
    SlotBody& BodyAt(uint32_t i) { return chunks_[i / ChunkSize]->bodies[i % ChunkSize]; }
    // The live slot a handle names, or none.
    Slot* Resolve(const Tween& t);
    const Slot* Resolve(const Tween& t) const;
    // One tween's step in a pass over a chunk. Careful: the target is looked at when the scene holds destroyed
    // objects. Else the scene is taken to hold none, and when the step's game code destroys objects the slots
    // left in `live` move to `rest`, to be stepped carefully.
    template <bool Careful>
    void Step(Slot& s, SlotBody& b, float dt, uint64_t& live, uint64_t& rest);
    // Step out of line, careful: for the chunks that hold tweens made in this frame, and the rest of a chunk once
    // the scene holds destroyed objects.
    void StepApart(Slot& s, SlotBody& b, float dt);
    // A tween that may not simply play on: ended earlier in the pass, its
    // target destroyed, or waiting out its delay (it starts when that ends).
    // None when it takes no step now; else the part of `dt` it plays.
    std::optional<float> Prepare(uint32_t i, float dt);
    // Runs the loops an elapsed time has passed; false when the tween completed.
    bool Wrap(uint32_t i);
    void Begin(uint32_t i);
    // Writes the value at eased fraction e; true when that ran game code (a value's setter).
    bool Apply(Slot& s, SlotBody& b, float e);
    // Writes the end value and fires the update and completion callbacks.
    void Complete(uint32_t i);
    void KillSlot(uint32_t i, bool complete);
    // Marks a slot finished; a finished slot does no more until it is freed.
    void Finish(uint32_t i);
    // Returns a finished slot to the pool; while Advance runs, at its end, so
    // that a callback may kill its own tween while it runs.
    void Release(uint32_t i);
    void Free(uint32_t i);

    Scene& scene_;  // of every target
    std::vector<std::unique_ptr<Chunk>> chunks_;
    uint32_t slotCount_ = 0;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> releaseAfterAdvance_;
    std::vector<PathStep> sparePaths_;  // of finished path tweens, their lists emptied
    uint64_t nextSerial_ = 0;
    uint64_t frameMark_ = UINT64_MAX;  // serial of the first tween made in the open frame; none open: max
    bool advancing_ = false;
    int active_ = 0;
};

}  // namespace bloom
