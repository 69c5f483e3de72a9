/*
 * Captures what each tween step needs once, at its start, so that the writes on each frame stay
 * cheap. Begin reads the target's current transform, so it has to run before the first Apply. The
 * rotation steps hand their two ends to a shared arc, while the path step builds a table of
 * distances and remembers the segment it last wrote.
 */
#include "TweenSteps.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "../scene/GameObject.h"

namespace bloom {

void RotationArc::Set(Quat a, Quat b) {
    from = a;
    to = b;
    float d = Quat::Dot(a, b);
    // A quaternion and its negation are the same rotation, so a negative dot means b lies the long
    // way round. A dot of -0.8 becomes 0.8: an angle of about 0.64 radians instead of 2.5.
    near_ = d < 0 ? Quat{-b.x, -b.y, -b.z, -b.w} : b;
    d = std::fabs(d);
    // Nearly equal rotations blend linearly (angle 0), as the sines lose precision.
    angle_ = d > 0.9995f ? 0.0f : std::acos(std::min(d, 1.0f));
    invSin_ = angle_ > 0 ? 1.0f / std::sin(angle_) : 0.0f;
    cot_ = std::cos(angle_) * invSin_;
}

void MoveStep::Begin(GameObject& target, bool relative) {
    from = tweenio::ReadPosition(target.transform(), local);
    if (axis < 0) {
        to = relative ? from + end : end;
    } else {
        to = from;
        to[axis] = relative ? from[axis] + end[axis] : end[axis];
    }
}

void RotateStep::Begin(GameObject& target, bool relative) {
    const Transform& t = target.transform();
    const Quat start = local ? t.localRotation() : t.rotation();
    fromEuler = start.EulerAngles();
    toEuler = relative ? fromEuler + end : end;
    arc.Set(start, Quat::Euler(toEuler));
}

void LookAtStep::Begin(GameObject& target, bool) {
    const Transform& t = target.transform();
    const Quat start = t.rotation();
    Vec3 dir = point - t.position();
    // Looking at its own position has no direction: keep the rotation.
    arc.Set(start, dir.SqrMagnitude() > 1e-10f ? Quat::LookRotation(dir, up) : start);
}

void ScaleStep::Begin(GameObject& target, bool relative) {
    from = target.transform().localScale();
    to = relative ? from + end : end;
}

void PathStep::Begin(GameObject& target, bool relative) {
    Vec3 start = target.transform().position();
    nodes[0] = start;
    if (relative)
        for (size_t i = 1; i < nodes.size(); ++i) nodes[i] += start;
    // Running distances: nodes at x = 0, 3 and 7 give 0, 3, 7, so fraction 0.5 is distance 3.5, an
    // eighth into the second segment.
    along.resize(nodes.size());
    along[0] = 0;
    for (size_t i = 1; i < nodes.size(); ++i) along[i] = along[i - 1] + Vec3::Distance(nodes[i - 1], nodes[i]);
    last_ = nodes.back();
    length_ = nodes.size() > 1 ? along.back() : 0.0f;
    if (nodes.size() > 1) Hold(1);
}

void PathStep::Enter(float d) {
    const size_t n = along.size();
    // The search starts at the last segment, so a small step either way is short. A distance equal
    // to a node's moves on to the next segment, which also skips zero-length ones; a NaN fails
    // both tests and stays.
    size_t i = segment_;
    while (i + 1 < n && d >= along[i]) ++i;
    while (i > 1 && d < along[i - 1]) --i;
    Hold(i);
}

void PathStep::Hold(size_t i) {
    const size_t n = along.size();
    segment_ = i;
    start_ = along[i - 1];
    seg_ = along[i] - along[i - 1];
    // Open outer bounds let overshooting fractions extrapolate along the end segments without a
    // new lookup.
    low_ = i > 1 ? along[i - 1] : -std::numeric_limits<float>::infinity();
    high_ = i + 1 < n ? along[i] : std::numeric_limits<float>::infinity();
    from_ = nodes[i - 1];
    span_ = nodes[i] - nodes[i - 1];
}

}  // namespace bloom
