// Points between and around scene objects: weighted middle points, quadratic and
// cubic curve points, point paths for tweened moves, points on a circle around an
// object, and smooth turning towards a target. Positions are world positions at the
// moment of the call; weights are never clamped (outside 0..1 they extrapolate).
#pragma once
#include <span>
#include <vector>

#include "engine/core/Vec3.h"

namespace bloom {

class Transform;

struct TransformExtentions {
    // P + (Q − P) × weight, with P and Q the vectors or the transforms' positions.
    static Vec3 GetMiddlePosition(Vec3 t, Vec3 target, float weight);
    static Vec3 GetMiddlePosition(Vec3 t, const Transform& target, float weight);
    static Vec3 GetMiddlePosition(const Transform& t, Vec3 target, float weight);
    static Vec3 GetMiddlePosition(const Transform& t, const Transform& target, float weight);

    // Point of the quadratic curve from the start through control point A (which it
    // bends towards, not through) to the end, by repeated interpolation at `weight`.
    static Vec3 GetQuadraticMiddlePoint(Vec3 v, Vec3 pointA, Vec3 endPoint, float weight);
    static Vec3 GetQuadraticMiddlePoint(const Transform& t, Vec3 pointA, Vec3 endPoint, float weight);
    static Vec3 GetQuadraticMiddlePoint(const Transform& t, const Transform& pA, const Transform& pEnd, float weight);

    // `resolution` points of that curve at weights 1/resolution, 2/resolution … 1: the
    // start is left out and the last point is the end. Resolution 0 gives an empty
    // path; a negative one throws std::invalid_argument.
    static std::vector<Vec3> GetQuadraticPath(Vec3 v, Vec3 pointA, Vec3 endPoint, int resolution);
    static std::vector<Vec3> GetQuadraticPath(Vec3 v, const Transform& pointA, const Transform& endPoint,
                                              int resolution);
    static std::vector<Vec3> GetQuadraticPath(const Transform& t, Vec3 pointA, Vec3 endPoint, int resolution);
    static std::vector<Vec3> GetQuadraticPath(const Transform& t, const Transform& pointA, const Transform& endPoint,
                                              int resolution);
    // The same path with out.size() as the resolution, written into `out`: in play, where nothing is allocated.
    static void GetQuadraticPath(Vec3 v, Vec3 pointA, Vec3 endPoint, std::span<Vec3> out);

    // Point of the cubic curve from `v` to `pointC` with control points A and B.
    static Vec3 GetCubicMiddlePoint(Vec3 v, Vec3 pointA, Vec3 pointB, Vec3 pointC, float weight);

    // Mean of the positions. An empty list has no mean: every component is not-a-number.
    static Vec3 GetMiddlePointOfArray(std::span<Transform* const> t);

    // Position of `t` plus R × F × distance, with R the rotation from the Euler angles
    // normalise(direction) × angle (degrees) and F the forward of `t` when
    // `useLocalForward`, else world forward. With `t`'s up as direction and
    // 360/n × j as angle, n points lie evenly on a circle, the first straight ahead.
    static Vec3 GetPointAround(const Transform& t, Vec3 direction, float angle, float distance, bool useLocalForward);

    // Turns `t` part of the way towards looking at the target (world up as up hint):
    // the fraction is last frame's duration × rotateSpeed, clamped to 0..1. Call once a frame.
    static void SlowLookAt(Transform& t, Vec3 target, float rotateSpeed);
    static void SlowLookAt(Transform& t, const Transform& target, float rotateSpeed);
};

}  // namespace bloom
