// The kinds of tween: each is a small step that reads its start value from
// the target when the tween starts (Begin) and writes the value for an eased
// fraction of the change (Apply). Fraction 0 writes the start value and 1
// exactly the end value; eases that overshoot pass fractions outside 0..1.
#pragma once
#include <functional>
#include <variant>
#include <vector>

#include "../core/Color.h"
#include "../core/Quat.h"
#include "../core/Vec2.h"
#include "../core/Vec3.h"

namespace bloom {

class GameObject;

// Fast turns the shortest way to the end rotation; FastBeyond360 runs the
// Euler angles literally from the start angles to the end angles, so a turn
// of 360 or more degrees is a real spin.
enum class RotateMode { Fast, FastBeyond360 };

// The shorter arc between two rotations, measured once when a tween starts
// so that each frame costs one sine and cosine.
struct RotationArc {
    Quat from{}, to{};
    void Set(Quat a, Quat b);
    // The rotation at fraction e of the arc; exactly `to` at 1.
    Quat At(float e) const;

private:
    Quat near_{};  // `to` on the same side as `from`
    float angle_ = 0, invSin_ = 0, cot_ = 0;
};

// World or local position, all axes or one (axis 0, 1, 2 for x, y, z).
// A one-axis move leaves the other axes to whatever else moves them.
struct MoveStep {
    bool local = false;
    int axis = -1;  // -1: all three
    Vec3 end{};
    Vec3 from{}, to{};
    void Begin(GameObject& target, bool relative);
    void Apply(GameObject& target, float e) const;
};

// World or local rotation to Euler angles in degrees.
struct RotateStep {
    bool local = false;
    RotateMode mode = RotateMode::Fast;
    Vec3 end{};
    Vec3 fromEuler{}, toEuler{};
    RotationArc arc{};
    void Begin(GameObject& target, bool relative);
    void Apply(GameObject& target, float e) const;
};

// World rotation turning the forward axis to a world point, read from where
// the target stands when the tween starts. Relative mode does not apply.
struct LookAtStep {
    Vec3 point{};
    Vec3 up = Vec3::Up();
    RotationArc arc{};
    void Begin(GameObject& target, bool relative);
    void Apply(GameObject& target, float e) const;
};

// Local scale.
struct ScaleStep {
    Vec3 end{};
    Vec3 from{}, to{};
    void Begin(GameObject& target, bool relative);
    void Apply(GameObject& target, float e) const;
};

// World position along straight segments from the start position through
// every point, at constant speed over the whole length.
struct PathStep {
    std::vector<Vec3> nodes;   // [0] is the start position, filled in by Begin
    std::vector<float> along;  // distance from the start to each node
    void Begin(GameObject& target, bool relative);
    void Apply(GameObject& target, float e);

private:
    size_t segment_ = 1;  // end node of the segment last written; progress mostly stays or moves on
};

// Any value read through a getter and written through a setter.
template <class T>
struct ValueStep {
    std::function<T()> get;
    std::function<void(T)> set;
    T end{};
    T from{}, to{};
    void Begin(GameObject&, bool relative) {
        from = get();
        to = relative ? from + end : end;
    }
    void Apply(GameObject&, float e) const { set(e == 1.0f ? to : from + (to - from) * e); }
};

using TweenStep = std::variant<std::monostate, MoveStep, RotateStep, LookAtStep, ScaleStep, PathStep, ValueStep<float>,
                               ValueStep<Vec2>, ValueStep<Vec3>, ValueStep<Color>>;

}  // namespace bloom
