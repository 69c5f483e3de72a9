// engine/anim owns the animator: the named parameters the game sets on a model
// (triggers, floats, booleans, integers), the current state that triggers
// drive, and the animation events that call operations of behaviours. How a
// state looks on screen is the renderer's concern; it reads, never writes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "../data/EventList.h"
#include "../scene/Behaviour.h"

namespace bloom {

// How long a state's clip plays before the animator leaves it. A state with
// no clip (or a length of 0 or less) loops until the next trigger.
struct AnimatorClip {
    std::string state;
    float length = 0;  // seconds of game time
    std::string next;  // the state after it; empty: back to the last looping state
    void Fields(FieldVisitor& v);
};

// Calls `call` once each time `state` is played past `time` seconds.
struct AnimationEvent {
    std::string state;
    float time = 0;
    EventList call;
    void Fields(FieldVisitor& v);
};

// Every set reports an observed event ("anim.trigger", "anim.float",
// "anim.bool", "anim.int"; object: the GameObject's name). Parameters never
// set read as false or 0. Each kind of parameter has its own names.
class Animator : public Behaviour {
public:
    std::string_view TypeName() const override { return "Animator"; }
    void Fields(FieldVisitor& v) override;

    // The state before any trigger.
    std::string defaultState;
    std::vector<AnimatorClip> clips;
    std::vector<AnimationEvent> events;

    // Raises the trigger and enters the state of the same name at time 0
    // (again from 0 when it is the current one). The trigger reads as set
    // until ResetTrigger or the animator's tick of a later frame. Both take a
    // std::string so that scene data can bind them as operations.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(std::string_view name) const;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // The current state: the last trigger fired, where a clip led since, or
    // defaultState.
    const std::string& stateName() const { return hasState_ ? state_ : defaultState; }
    // Seconds of game time spent in the current state while live.
    float stateTime() const;

    // Makes room for as many parameters of each kind as the animator has
    // states (a trigger enters the state of its name), and a few more, so
    // that the first sets during play allocate nothing. Awake calls it too;
    // the level calls it at load for animators that wake only during play.
    void ReserveParams();
    void Awake() override;
    // The per-frame tick: lowers triggers of earlier frames, advances the
    // state time, calls the events it passes in list order, and leaves a
    // state whose clip has ended. An event that changes the state ends the tick.
    // Without clips or events (most animators) a tick only lets time pass:
    // such an animator sleeps through the update pass and does those ticks,
    // the same additions in the same order, when its time or triggers are
    // next read, so one nobody looks at costs nothing. A trigger that enters
    // a state with clips or events on the table wakes it.
    void Update() override;

private:
    template <class T>
    struct Param {
        std::string name;
        T value{};
        long frame = 0;  // frame in which it was last set
    };
    // Every animator makes room for a few of each kind when it wakes, a level's
    // flowers by the hundred at once: the lists live in object storage.
    template <class T>
    using Params = std::vector<Param<T>, ObjectStorage::Allocator<Param<T>>>;
    template <class T>
    static Param<T>* Find(Params<T>& params, std::string_view name);
    template <class T>
    static const Param<T>* Find(const Params<T>& params, std::string_view name);
    template <class T>
    static Param<T>& Slot(Params<T>& params, std::string_view name);

    void Enter(std::string_view state);
    // Lowers the triggers set before `frame`, the frame of a tick.
    void LowerTriggers(long frame);
    // Does the ticks slept through, as reads see them.
    void CatchUp() override;
    void CatchUp() const { const_cast<Animator*>(this)->CatchUp(); }
    const AnimatorClip* ClipOf(std::string_view state) const;
    // Calls the events of the current state with a time in (from, to] ([from, to]
    // on the first tick of the state); false when one of them changed the state.
    bool FireEvents(float from, float to);

    Params<bool> triggers_;
    Params<float> floats_;
    Params<bool> bools_;
    Params<int> ints_;
    std::string state_;
    std::string loopState_;
    bool hasState_ = false;
    bool hasLoopState_ = false;
    bool freshState_ = true;  // no tick yet in the current state
    unsigned entries_ = 0;    // states entered so far, to notice a change made by an event
    float stateTime_ = 0;
};

}  // namespace bloom
