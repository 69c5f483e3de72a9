#include "TweenSteps.h"

#include <algorithm>
#include <cmath>

#include "../scene/GameObject.h"

namespace bloom {

namespace {

template <class T>
T Blend(T from, T to, float e) {
    return e == 1.0f ? to : from + (to - from) * e;
}

Vec3 ReadPosition(const Transform& t, bool local) { return local ? t.localPosition() : t.position(); }

void WritePosition(Transform& t, bool local, Vec3 p) {
    if (local)
        t.SetLocalPosition(p);
    else
        t.SetPosition(p);
}

}  // namespace

void RotationArc::Set(Quat a, Quat b) {
    from = a;
    to = b;
    float d = Quat::Dot(a, b);
    near_ = d < 0 ? Quat{-b.x, -b.y, -b.z, -b.w} : b;
    d = std::fabs(d);
    // Nearly equal rotations blend linearly (angle 0), as the sines lose precision.
    angle_ = d > 0.9995f ? 0.0f : std::acos(std::min(d, 1.0f));
    invSin_ = angle_ > 0 ? 1.0f / std::sin(angle_) : 0.0f;
    cot_ = std::cos(angle_) * invSin_;
}

Quat RotationArc::At(float e) const {
    if (e == 1.0f) return to;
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

void MoveStep::Begin(GameObject& target, bool relative) {
    from = ReadPosition(target.transform(), local);
    if (axis < 0) {
        to = relative ? from + end : end;
    } else {
        to = from;
        to[axis] = relative ? from[axis] + end[axis] : end[axis];
    }
}

void MoveStep::Apply(GameObject& target, float e) const {
    Vec3 p = Blend(from, to, e);
    if (axis >= 0) {
        Vec3 now = ReadPosition(target.transform(), local);
        now[axis] = p[axis];
        p = now;
    }
    WritePosition(target.transform(), local, p);
}

void RotateStep::Begin(GameObject& target, bool relative) {
    const Transform& t = target.transform();
    const Quat start = local ? t.localRotation() : t.rotation();
    fromEuler = start.EulerAngles();
    toEuler = relative ? fromEuler + end : end;
    arc.Set(start, Quat::Euler(toEuler));
}

void RotateStep::Apply(GameObject& target, float e) const {
    Quat q = mode == RotateMode::Fast || e == 1.0f ? arc.At(e) : Quat::Euler(Blend(fromEuler, toEuler, e));
    if (local)
        target.transform().SetLocalRotation(q);
    else
        target.transform().SetRotation(q);
}

void LookAtStep::Begin(GameObject& target, bool) {
    const Transform& t = target.transform();
    const Quat start = t.rotation();
    Vec3 dir = point - t.position();
    // Looking at its own position has no direction: keep the rotation.
    arc.Set(start, dir.SqrMagnitude() > 1e-10f ? Quat::LookRotation(dir, up) : start);
}

void LookAtStep::Apply(GameObject& target, float e) const { target.transform().SetRotation(arc.At(e)); }

void ScaleStep::Begin(GameObject& target, bool relative) {
    from = target.transform().localScale();
    to = relative ? from + end : end;
}

void ScaleStep::Apply(GameObject& target, float e) const { target.transform().SetLocalScale(Blend(from, to, e)); }

void PathStep::Begin(GameObject& target, bool relative) {
    Vec3 start = target.transform().position();
    nodes[0] = start;
    if (relative)
        for (size_t i = 1; i < nodes.size(); ++i) nodes[i] += start;
    along.resize(nodes.size());
    along[0] = 0;
    for (size_t i = 1; i < nodes.size(); ++i) along[i] = along[i - 1] + Vec3::Distance(nodes[i - 1], nodes[i]);
}

void PathStep::Apply(GameObject& target, float e) {
    Vec3 p = nodes.back();
    if (nodes.size() > 1 && e != 1.0f && along.back() > 0) {
        // Constant speed: the eased fraction is a fraction of the whole length.
        // Fractions past either end run on along the first or last segment.
        const float d = e * along.back();
        size_t i = segment_;
        while (i + 1 < nodes.size() && d >= along[i]) ++i;
        while (i > 1 && d < along[i - 1]) --i;
        segment_ = i;
        const float seg = along[i] - along[i - 1];
        const float s = seg > 0 ? (d - along[i - 1]) / seg : 1.0f;
        p = Vec3::LerpUnclamped(nodes[i - 1], nodes[i], s);
    }
    target.transform().SetPosition(p);
}

}  // namespace bloom
