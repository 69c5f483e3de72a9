/*
 * Blends positions along straight lines and curves, averages them, places points around an object
 * and turns transforms gradually. The middle points, curves and paths all come down to one linear
 * interpolation, nested twice for a quadratic point and three deep for a cubic one. Overloads
 * taking transforms read the positions once, so a returned path does not follow objects that move
 * later. No state is kept between calls, and only the turning functions change a transform.
 */
#include "TransformExtentions.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Quat.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace bloom {

namespace {
Vec3 Interpolate(Vec3 from, Vec3 to, float weight) { return from + (to - from) * weight; }
}  // namespace

Vec3 TransformExtentions::GetMiddlePosition(Vec3 t, Vec3 target, float weight) {
    return Interpolate(t, target, weight);
}
Vec3 TransformExtentions::GetMiddlePosition(Vec3 t, const Transform& target, float weight) {
    return Interpolate(t, target.position(), weight);
}
Vec3 TransformExtentions::GetMiddlePosition(const Transform& t, Vec3 target, float weight) {
    return Interpolate(t.position(), target, weight);
}
Vec3 TransformExtentions::GetMiddlePosition(const Transform& t, const Transform& target, float weight) {
    return Interpolate(t.position(), target.position(), weight);
}

Vec3 TransformExtentions::GetQuadraticMiddlePoint(Vec3 v, Vec3 pointA, Vec3 endPoint, float weight) {
    // Both inner points slide along their legs at the same weight, and the result slides between
    // them. With x values 0, 10, 0 and weight 0.5, both are 5, so the curve reaches only half way
    // to the control point.
    Vec3 m1 = Interpolate(v, pointA, weight);
    Vec3 m2 = Interpolate(pointA, endPoint, weight);
    return Interpolate(m1, m2, weight);
}
Vec3 TransformExtentions::GetQuadraticMiddlePoint(const Transform& t, Vec3 pointA, Vec3 endPoint, float weight) {
    return GetQuadraticMiddlePoint(t.position(), pointA, endPoint, weight);
}
Vec3 TransformExtentions::GetQuadraticMiddlePoint(const Transform& t, const Transform& pA, const Transform& pEnd,
                                                  float weight) {
    return GetQuadraticMiddlePoint(t.position(), pA.position(), pEnd.position(), weight);
}

std::vector<Vec3> TransformExtentions::GetQuadraticPath(Vec3 v, Vec3 pointA, Vec3 endPoint, int resolution) {
    // Must come before the cast below, which would turn -1 into an enormous unsigned size.
    if (resolution < 0)
        throw std::invalid_argument("GetQuadraticPath: resolution must not be negative, got " +
                                    std::to_string(resolution));
    std::vector<Vec3> path(static_cast<size_t>(resolution));
    GetQuadraticPath(v, pointA, endPoint, std::span<Vec3>(path));
    return path;
}
void TransformExtentions::GetQuadraticPath(Vec3 v, Vec3 pointA, Vec3 endPoint, std::span<Vec3> out) {
    const float resolution = float(out.size());
    // Counting from i + 1 skips the start and makes the last weight exactly 1: four slots get
    // 0.25, 0.5, 0.75 and 1. An empty span never enters the loop, so nothing is divided by zero.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = GetQuadraticMiddlePoint(v, pointA, endPoint, float(i + 1) / resolution);
}
std::vector<Vec3> TransformExtentions::GetQuadraticPath(Vec3 v, const Transform& pointA, const Transform& endPoint,
                                                        int resolution) {
    return GetQuadraticPath(v, pointA.position(), endPoint.position(), resolution);
}
std::vector<Vec3> TransformExtentions::GetQuadraticPath(const Transform& t, Vec3 pointA, Vec3 endPoint,
                                                        int resolution) {
    return GetQuadraticPath(t.position(), pointA, endPoint, resolution);
}
std::vector<Vec3> TransformExtentions::GetQuadraticPath(const Transform& t, const Transform& pointA,
                                                        const Transform& endPoint, int resolution) {
    return GetQuadraticPath(t.position(), pointA.position(), endPoint.position(), resolution);
}

Vec3 TransformExtentions::GetCubicMiddlePoint(Vec3 v, Vec3 pointA, Vec3 pointB, Vec3 pointC, float weight) {
    // The two quadratics share A and B. For x values 0, 0, 8, 8 at weight 0.5 they give 2 and 6,
    // and the result is 4.
    Vec3 q1 = GetQuadraticMiddlePoint(v, pointA, pointB, weight);
    Vec3 q2 = GetQuadraticMiddlePoint(pointA, pointB, pointC, weight);
    return Interpolate(q1, q2, weight);
}

Vec3 TransformExtentions::GetMiddlePointOfArray(std::span<Transform* const> t) {
    if (t.empty()) {
        constexpr float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan};
    }
    Vec3 sum;
    // Entries are dereferenced unchecked, so none may be null; a transform listed twice counts
    // twice.
    for (const Transform* each : t) sum += each->position();
    return sum / float(t.size());
}

Vec3 TransformExtentions::GetPointAround(const Transform& t, Vec3 direction, float angle, float distance,
                                         bool useLocalForward) {
    // Normalising makes only the heading of `direction` count: (0, 2, 0) with angle 90 becomes the
    // Euler angles (0, 90, 0).
    Quat r = Quat::Euler(direction.Normalized() * angle);
    Vec3 f = useLocalForward ? t.forward() : Vec3::Forward();
    return t.position() + (r * f) * distance;
}

void TransformExtentions::SlowLookAt(Transform& t, Vec3 target, float rotateSpeed) {
    Quat look = Quat::LookRotation(target - t.position(), Vec3::Up());
    // The fraction applies to the turn still remaining, so the motion slows as it nears the
    // target: 0.02 s at speed 5 covers a tenth of it. The clamp keeps a long frame from
    // overshooting.
    t.SetRotation(Quat::Slerp(t.rotation(), look, Mathf::Clamp01(Time::Now().deltaTime * rotateSpeed)));
}
void TransformExtentions::SlowLookAt(Transform& t, const Transform& target, float rotateSpeed) {
    SlowLookAt(t, target.position(), rotateSpeed);
}

}  // namespace bloom
