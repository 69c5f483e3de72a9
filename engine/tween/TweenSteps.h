// The kinds of tween: each is a small step that reads its start value from
// the target when the tween starts (Begin) and writes the value for an eased
// fraction of the change (Apply). Fraction 0 writes the start value and 1
// exactly the end value; eases that overshoot pass fractions outside 0..1.
#pragma once
#include <cmath>
#include <functional>
#include <variant>
#include <vector>

#include "../core/Color.h"
#include "../core/Mathf.h"
#include "../core/Quat.h"
#include "../core/Vec2.h"
#include "../core/Vec3.h"
#include "../scene/GameObject.h"

namespace bloom {

// The steps are written here, inline, so that the tween manager's pass runs
// each kind's write without a call through a pointer. A root's world values
// are its local ones: its position is read and written as such, so a tween
// neither works out world values nobody reads nor converts its own writes.
namespace tweenio {

inline Vec3 ReadPosition(const Transform& t, bool local) {
    return local || !t.parent() ? t.localPosition() : t.position();
}

inline void WritePosition(Transform& t, bool local, Vec3 p) {
    if (local || !t.parent())
        t.SetLocalPosition(p);
    else
        t.SetPosition(p);
}

inline void WriteRotation(Transform& t, bool local, Quat q) {
    if (local || !t.parent())
        t.SetLocalRotation(q);
    else
        t.SetRotation(q);
}

// e == 1, told by its bits (1 has one pattern): one integer compare where the
// float one takes a constant and a second branch for NaN.
inline bool AtEnd(float e) { return Mathf::Bits(e) == 0x3f800000u; }

template <class T>
T Blend(T from, T to, float e) {
    return AtEnd(e) ? to : from + (to - from) * e;
}

}  // namespace tweenio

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
    Quat At(float e) const {
        if (tweenio::AtEnd(e)) return to;
        if (angle_ == 0) {
            Quat q{from.x + (near_.x - from.x) * e, from.y + (near_.y - from.y) * e, from.z + (near_.z - from.z) * e,
                   from.w + (near_.w - from.w) * e};
            return q.Normalized();
        }
        // sin((1 - e)a) / sin(a) written with the sine and cosine of e·a alone.
        const float c = std::cos(e * angle_), s = std::sin(e * angle_);
        const float wa = c - s * cot_;
        const float wb = s * invSin_;
        return {from.x * wa + near_.x * wb, from.y * wa + near_.y * wb, from.z * wa + near_.z * wb,
                from.w * wa + near_.w * wb};
    }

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
    void Apply(GameObject& target, float e) const {
        Transform& t = target.transform();
        if (axis < 0) return tweenio::WritePosition(t, local, tweenio::Blend(from, to, e));
        // The one axis blended alone and the others picked by value: writing the axis through an index would
        // send the position through memory on every frame.
        const float v = tweenio::Blend(from[axis], to[axis], e);
        const Vec3 now = tweenio::ReadPosition(t, local);
        tweenio::WritePosition(t, local, {axis == 0 ? v : now.x, axis == 1 ? v : now.y, axis == 2 ? v : now.z});
    }
};

// World or local rotation to Euler angles in degrees.
struct RotateStep {
    bool local = false;
    RotateMode mode = RotateMode::Fast;
    Vec3 end{};
    Vec3 fromEuler{}, toEuler{};
    RotationArc arc{};
    void Begin(GameObject& target, bool relative);
    void Apply(GameObject& target, float e) const {
        // Each way writes on its own: one rotation chosen from both would go through memory on every frame.
        if (mode == RotateMode::Fast || tweenio::AtEnd(e))
            tweenio::WriteRotation(target.transform(), local, arc.At(e));
        else
            tweenio::WriteRotation(target.transform(), local, Quat::Euler(tweenio::Blend(fromEuler, toEuler, e)));
    }
};

// World rotation turning the forward axis to a world point, read from where
// the target stands when the tween starts. Relative mode does not apply.
struct LookAtStep {
    Vec3 point{};
    Vec3 up = Vec3::Up();
    RotationArc arc{};
    void Begin(GameObject& target, bool relative);
    void Apply(GameObject& target, float e) const { tweenio::WriteRotation(target.transform(), false, arc.At(e)); }
};

// Local scale.
struct ScaleStep {
    Vec3 end{};
    Vec3 from{}, to{};
    void Begin(GameObject& target, bool relative);
    void Apply(GameObject& target, float e) const { target.transform().SetLocalScale(tweenio::Blend(from, to, e)); }
};

// World position along straight segments from the start position through
// every point, at constant speed over the whole length.
struct PathStep {
    std::vector<Vec3> nodes;   // [0] is the start position, filled in by Begin
    std::vector<float> along;  // distance from the start to each node, filled in by Begin
    void Begin(GameObject& target, bool relative);
    void Apply(GameObject& target, float e) {
        Vec3 p = last_;
        if (!tweenio::AtEnd(e) && length_ > 0) {
            // Constant speed: the eased fraction is a fraction of the whole length.
            // Fractions past either end run on along the first or last segment.
            const float d = e * length_;
            // Progress mostly stays on the segment last written; a step onto another (or a NaN) looks it up.
            if (!(d >= low_ && d < high_)) Enter(d);
            const float s = seg_ > 0 ? (d - start_) / seg_ : 1.0f;
            p = from_ + span_ * s;
        }
        tweenio::WritePosition(target.transform(), false, p);
    }

private:
    // Moves to the segment that holds distance d, from the one last written.
    void Enter(float d);
    // Keeps what writing on segment i (numbered by its end node) reads.
    void Hold(size_t i);
    // What Apply reads of the nodes and distances, kept beside it so that a frame on the same segment reads only these.
    Vec3 last_{};          // the end
    float length_ = 0;     // of the whole path; 0 for a path of no segments
    size_t segment_ = 1;   // end node of the segment last written
    float start_ = 0;      // distance of its start node
    float seg_ = 0;        // its length
    float low_ = 0;        // distances in [low_, high_) stay on it (the first and last run on past the ends)
    float high_ = 0;
    Vec3 from_{}, span_{};  // its start node, and its end node less its start node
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
    void Apply(GameObject&, float e) const { set(tweenio::Blend(from, to, e)); }
};

using TweenStep = std::variant<std::monostate, MoveStep, RotateStep, LookAtStep, ScaleStep, PathStep, ValueStep<float>,
                               ValueStep<Vec2>, ValueStep<Vec3>, ValueStep<Color>>;

}  // namespace bloom
