/*
 * Runs a state machine by name: raising a trigger enters the state of that name, and Update adds
 * up time in it, fires the events passed and moves on when a clip with a length ends. Every change
 * of state here goes through Enter, which restarts the time and bumps a counter that tells
 * FireEvents a call has changed the state. Float, bool and integer parameters are stored and read
 * back but decide no transition here. Without clips and events Update sleeps, and CatchUp makes up
 * the missed time when a trigger or the state time is read.
 */
#include "Animator.h"

#include <charconv>
#include <type_traits>

#include "../core/FloatText.h"
#include "../core/Observe.h"
#include "../core/Time.h"
#include "../data/FieldVisitor.h"
#include "../scene/GameObject.h"
#include "../scene/Scene.h"

namespace bloom {

namespace {

// Observed values as text, formatted only when someone watches.
template <class T>
void Report(std::string_view kind, const Component& c, std::string_view name, T value) {
    if (!Observe::Enabled()) return;
    char buf[32];
    std::string_view text;
    if constexpr (std::is_same_v<T, std::string_view>) {
        text = value;
    } else if constexpr (std::is_same_v<T, bool>) {
        text = value ? "true" : "false";
    } else if constexpr (std::is_floating_point_v<T>) {
        text = std::string_view(buf, size_t(FormatFloat(value, buf)));
    } else {
        auto r = std::to_chars(buf, buf + sizeof buf, value);
        text = std::string_view(buf, size_t(r.ptr - buf));
    }
    Observe::Emit(kind, c.gameObject().name, name, text);
}

}  // namespace

void AnimatorClip::Fields(FieldVisitor& v) {
    v.Field("state", state);
    v.Field("length", length);
    v.Field("next", next);
}

void AnimationEvent::Fields(FieldVisitor& v) {
    v.Field("state", state);
    v.Field("time", time);
    v.Field("call", call);
}

// Only the set-up is visited; the current state, its time and the parameters are not.
void Animator::Fields(FieldVisitor& v) {
    v.Field("defaultState", defaultState);
    v.Records("clips", clips);
    v.Records("events", events);
}

template <class T>
Animator::Param<T>* Animator::Find(Params<T>& params, std::string_view name) {
    for (auto& p : params)
        if (p.name == name) return &p;
    return nullptr;
}

template <class T>
const Animator::Param<T>* Animator::Find(const Params<T>& params, std::string_view name) {
    for (auto& p : params)
        if (p.name == name) return &p;
    return nullptr;
}

// Adding a slot may move the others, so use the returned reference before adding another.
template <class T>
Animator::Param<T>& Animator::Slot(Params<T>& params, std::string_view name) {
    if (Param<T>* p = Find(params, name)) return *p;
    params.push_back({std::string(name), T{}, 0});
    return params.back();
}

// The frame is stamped before Enter, whose lowering spares triggers raised in the current frame.
void Animator::SetTrigger(const std::string& name) {
    Param<bool>& t = Slot(triggers_, name);
    t.value = true;
    t.frame = Time::Now().frameCount;
    Report("anim.trigger", *this, name, std::string_view{});
    Enter(name);
}

void Animator::ResetTrigger(const std::string& name) {
    if (Param<bool>* t = Find(triggers_, name)) t->value = false;
}

bool Animator::GetTrigger(std::string_view name) const {
    CatchUp();
    const Param<bool>* t = Find(triggers_, name);
    return t && t->value;
}

void Animator::SetFloat(std::string_view name, float value) {
    Slot(floats_, name).value = value;
    Report("anim.float", *this, name, value);
}

float Animator::GetFloat(std::string_view name) const {
    const Param<float>* p = Find(floats_, name);
    return p ? p->value : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    Slot(bools_, name).value = value;
    Report("anim.bool", *this, name, value);
}

bool Animator::GetBool(std::string_view name) const {
    const Param<bool>* p = Find(bools_, name);
    return p && p->value;
}

void Animator::SetInteger(std::string_view name, int value) {
    Slot(ints_, name).value = value;
    Report("anim.int", *this, name, value);
}

int Animator::GetInteger(std::string_view name) const {
    const Param<int>* p = Find(ints_, name);
    return p ? p->value : 0;
}

const AnimatorClip* Animator::ClipOf(std::string_view state) const {
    for (const AnimatorClip& c : clips)
        if (c.state == state) return &c;
    return nullptr;
}

float Animator::stateTime() const {
    CatchUp();
    return stateTime_;
}

// Entering the current state again restarts it too. A state without a clip of positive length is
// remembered as the one to fall back to: after "Idle" with no clip, a 0.5 s "Jump" with no next
// returns to "Idle".
void Animator::Enter(std::string_view state) {
    // The time slept through in the state it leaves is dropped with it: only
    // the triggers the ticks would have lowered need them.
    if (const PassSpan slept = TakeSleptUpdates(); !slept.empty()) {
        // The last slept pass is enough, since a trigger older than any earlier pass is older than
        // this one too.
        long last = 0;
        scene().ForEachUpdatePass(slept.to - 1, slept.to, [&](float, long frame) { last = frame; });
        LowerTriggers(last);
    }
    state_.assign(state);
    hasState_ = true;
    const AnimatorClip* clip = ClipOf(state);
    if (!clip || clip->length <= 0) {
        loopState_.assign(state);
        hasLoopState_ = true;
    }
    stateTime_ = 0;
    freshState_ = true;
    ++entries_;
    if (asleep() && !(clips.empty() && events.empty())) WakeForUpdates();
}

// A trigger raised in frame 7 survives an Update in frame 7 and falls at the one in frame 8.
void Animator::LowerTriggers(long frame) {
    for (auto& t : triggers_)
        if (t.frame < frame) t.value = false;
}

void Animator::CatchUp() {
    const PassSpan slept = TakeSleptUpdates();
    if (slept.empty()) return;
    long last = 0;
    scene().ForEachUpdatePass(slept.from, slept.to, [&](float dt, long frame) {
        stateTime_ += dt;
        last = frame;
    });
    LowerTriggers(last);
    freshState_ = false;
}

// The window leaves out its start, so an event on a frame boundary fires once: at 0.02 it belongs
// to 0 to 0.02, not to 0.02 to 0.04. A fresh state includes its start, or events at time 0 would
// never fire. Returns false once a call has entered a state, even the same one.
bool Animator::FireEvents(float from, float to) {
    const unsigned entry = entries_;
    const bool inclusive = freshState_;
    // Index loop: a called operation may add events.
    for (size_t i = 0; i < events.size(); ++i) {
        const AnimationEvent& e = events[i];
        const bool passed = (inclusive ? e.time >= from : e.time > from) && e.time <= to;
        if (!passed || e.state != stateName()) continue;
        e.call.Invoke();
        if (entries_ != entry) return false;
    }
    return true;
}

// With 3 clips each list has room for 7 names before it must allocate during play.
void Animator::ReserveParams() {
    const size_t room = clips.size() + 4;
    triggers_.reserve(room);
    floats_.reserve(room);
    bools_.reserve(room);
    ints_.reserve(room);
}

void Animator::Awake() { ReserveParams(); }

void Animator::Update() {
    LowerTriggers(Time::Now().frameCount);

    const float from = stateTime_;
    stateTime_ += Time::Now().deltaTime;
    if (clips.empty() && events.empty()) {
        freshState_ = false;
        SleepThroughUpdates();
        return;
    }
    const AnimatorClip* clip = ClipOf(stateName());
    const bool ends = clip && clip->length > 0 && stateTime_ >= clip->length;
    // The window stops at the clip's length, so later events don't fire. On false the new state
    // must stay fresh for its own events at 0.
    if (!FireEvents(from, ends ? clip->length : stateTime_)) return;
    freshState_ = false;
    if (!ends) return;
    clip = ClipOf(stateName());  // the events' calls may have changed the table
    if (clip && !clip->next.empty())
        Enter(clip->next);
    else
        Enter(hasLoopState_ ? std::string_view(loopState_) : std::string_view(defaultState));
}

}  // namespace bloom
