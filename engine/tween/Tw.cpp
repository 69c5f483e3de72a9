/*
 * Turns each request for a tween into a filled step and hands it to the TweenManager of the
 * target's scene, which keeps it in a slot. Making a tween writes nothing to the target: the step
 * waits there until a later Advance begins it. Transform tweens belong to the transform's game
 * object, value tweens to the owner passed in. Making a tween needs the manager service, while
 * Kill does without it.
 */
#include "Tw.h"

#include <stdexcept>

#include "../scene/Scene.h"
#include "TweenManager.h"

namespace bloom::Tw {

namespace {

TweenManager& ManagerOf(GameObject& target) {
    auto* m = target.scene().Service<TweenManager>();
    // This throws before anything is queued, so a failed call leaves no half-made tween behind.
    if (!m) throw std::logic_error("tween of object '" + target.name + "': its scene has no TweenManager");
    return *m;
}

Tween Add(GameObject& target, TweenStep step, float duration) {
    return ManagerOf(target).Add(target, std::move(step), duration);
}

// An axis of 0, 1 or 2 picks one component of `end`; -1 stands for the whole vector.
Tween MoveStepOf(Transform& t, bool local, int axis, Vec3 end, float duration) {
    return Add(t.gameObject(), MoveStep{.local = local, .axis = axis, .end = end}, duration);
}

Tween AxisMove(Transform& t, bool local, int axis, float end, float duration) {
    Vec3 v;
    // Only the component named by `axis` carries a target: MoveY(t, 5, 1) sets v[1] to 5 and
    // passes axis 1 along.
    v[axis] = end;
    return MoveStepOf(t, local, axis, v, duration);
}

template <class T>
Tween Value(GameObject& owner, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    // An empty std::function throws when called, so both are checked here, at the caller, and not
    // frames later inside Advance.
    if (!get || !set)
        throw std::invalid_argument("value tween of object '" + owner.name + "': getter and setter are required");
    return Add(owner, ValueStep<T>{.get = std::move(get), .set = std::move(set), .end = end}, duration);
}

}  // namespace

Tween Move(Transform& t, Vec3 end, float duration) { return MoveStepOf(t, false, -1, end, duration); }
Tween LocalMove(Transform& t, Vec3 end, float duration) { return MoveStepOf(t, true, -1, end, duration); }
Tween MoveX(Transform& t, float end, float duration) { return AxisMove(t, false, 0, end, duration); }
Tween MoveY(Transform& t, float end, float duration) { return AxisMove(t, false, 1, end, duration); }
Tween MoveZ(Transform& t, float end, float duration) { return AxisMove(t, false, 2, end, duration); }
Tween LocalMoveX(Transform& t, float end, float duration) { return AxisMove(t, true, 0, end, duration); }
Tween LocalMoveY(Transform& t, float end, float duration) { return AxisMove(t, true, 1, end, duration); }
Tween LocalMoveZ(Transform& t, float end, float duration) { return AxisMove(t, true, 2, end, duration); }

Tween Rotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode) {
    return Add(t.gameObject(), RotateStep{.local = false, .mode = mode, .end = endEuler}, duration);
}

Tween LocalRotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode) {
    return Add(t.gameObject(), RotateStep{.local = true, .mode = mode, .end = endEuler}, duration);
}

Tween LookAt(Transform& t, Vec3 worldPoint, float duration, Vec3 up) {
    return Add(t.gameObject(), LookAtStep{.point = worldPoint, .up = up}, duration);
}

Tween Scale(Transform& t, Vec3 end, float duration) { return Add(t.gameObject(), ScaleStep{.end = end}, duration); }
Tween Scale(Transform& t, float end, float duration) { return Scale(t, Vec3{end, end, end}, duration); }

Tween Path(Transform& t, std::span<const Vec3> points, float duration) {
    // The manager is looked up first because it also supplies the step, whose lists may reuse the
    // memory of a finished path.
    TweenManager& manager = ManagerOf(t.gameObject());
    PathStep step = manager.SparePath();
    // Spare lists come back empty, so this node is index 0 and the points follow it: three points
    // make four nodes, the count to use for ReservePaths.
    step.nodes.emplace_back();  // the start position, read when the tween starts
    step.nodes.insert(step.nodes.end(), points.begin(), points.end());
    return manager.Add(t.gameObject(), std::move(step), duration);
}

Tween To(GameObject& owner, std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Value(owner, std::move(get), std::move(set), end, duration);
}
Tween To(GameObject& owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return Value(owner, std::move(get), std::move(set), end, duration);
}
Tween To(GameObject& owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return Value(owner, std::move(get), std::move(set), end, duration);
}
Tween To(GameObject& owner, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return Value(owner, std::move(get), std::move(set), end, duration);
}

int Kill(GameObject& target, bool complete) {
    auto* m = target.scene().Service<TweenManager>();
    // A scene without the service can hold no tweens, so the answer is 0 and not an exception.
    // With `complete`, callbacks run inside this call, and tweens they make are neither killed nor
    // counted.
    return m ? m->Kill(target, complete) : 0;
}

}  // namespace bloom::Tw
