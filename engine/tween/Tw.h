// The ways to make a tween. Every tween belongs to the object it changes (for
// a value tween, the owner named) and dies with it. Durations are seconds of
// game time; the start value is read when the tween starts, after its delay;
// with no ease named, TweenManager::defaultEase applies. Each returns the
// handle for chaining modifiers; a target already destroyed gets an inactive
// handle. The target's scene must have a TweenManager service (std::logic_error
// naming the object otherwise).
#pragma once
#include <functional>
#include <span>

#include "../core/Color.h"
#include "../core/Vec2.h"
#include "../core/Vec3.h"
#include "Tween.h"
#include "TweenSteps.h"

namespace bloom {

class GameObject;
class Transform;

namespace Tw {

// World position to `end`.
Tween Move(Transform& t, Vec3 end, float duration);
// Local position to `end`.
Tween LocalMove(Transform& t, Vec3 end, float duration);
// One world axis of the position; the other axes stay free for other changes.
Tween MoveX(Transform& t, float end, float duration);
Tween MoveY(Transform& t, float end, float duration);
Tween MoveZ(Transform& t, float end, float duration);
// One axis of the local position.
Tween LocalMoveX(Transform& t, float end, float duration);
Tween LocalMoveY(Transform& t, float end, float duration);
Tween LocalMoveZ(Transform& t, float end, float duration);

// World rotation to Euler angles in degrees; relative mode adds the angles to
// the start angles (with FastBeyond360, 360 about y is one full spin).
Tween Rotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
// Local rotation to Euler angles in degrees, as Rotate.
Tween LocalRotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
// World rotation, the shortest way, until forward points at `worldPoint`
// (seen from where the target stands at the start), with `up` as the up hint.
Tween LookAt(Transform& t, Vec3 worldPoint, float duration, Vec3 up = Vec3::Up());

// Local scale to `end` (a float scales all three axes alike).
Tween Scale(Transform& t, Vec3 end, float duration);
Tween Scale(Transform& t, float end, float duration);

// World position from the start position through each point in turn along
// straight segments, at constant speed over the whole path; the last point is
// the end. Relative mode takes the points as offsets from the start position.
Tween Path(Transform& t, std::span<const Vec3> points, float duration);

// A value read through `get` and written through `set` on every update; the
// tween belongs to `owner`. Both functions are required (std::invalid_argument).
Tween To(GameObject& owner, std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(GameObject& owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween To(GameObject& owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween To(GameObject& owner, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

// Kills every tween of `target` (see Tween::Kill); returns how many.
int Kill(GameObject& target, bool complete = false);

}  // namespace Tw

}  // namespace bloom
