#include "ColliderShape.h"

#include <cmath>
#include <utility>

namespace bloom {

namespace {

float Abs(float v) { return std::fabs(v); }

// Added to every |cosine| between axes, so that near-parallel edges, whose
// cross product is all rounding, cannot part two boxes that touch.
constexpr float kParallel = 1e-6f;

// TurnedBoxes for two boxes along the world axes, with its numbers written
// out: the cosines are 1 and 0, each |cosine| plus kParallel is kOne or
// kParallel, and every sum keeps its order, so the answer is the same to the
// last bit. Of the nine edge crosses, the three of parallel edges project the
// offset to zero and part nothing; the other six are world axes again, with
// wider allowances than the faces', and still checked since they can differ
// in the last bits.
bool AlignedBoxes(Vec3 ea, Vec3 eb, Vec3 t) {
    constexpr float kOne = 1.0f + kParallel;
    const float x = std::fabs(t.x), y = std::fabs(t.y), z = std::fabs(t.z);
    // The faces of a, then of b.
    const bool apart = (x > ea.x + (eb.x * kOne + eb.y * kParallel + eb.z * kParallel)) |
                       (y > ea.y + (eb.x * kParallel + eb.y * kOne + eb.z * kParallel)) |
                       (z > ea.z + (eb.x * kParallel + eb.y * kParallel + eb.z * kOne)) |
                       (x > (ea.x * kOne + ea.y * kParallel + ea.z * kParallel) + eb.x) |
                       (y > (ea.x * kParallel + ea.y * kOne + ea.z * kParallel) + eb.y) |
                       (z > (ea.x * kParallel + ea.y * kParallel + ea.z * kOne) + eb.z) |
                       // Edge of a along x with b's along y, then z: along z, then y.
                       (z > (ea.y * kParallel + ea.z * kOne) + (eb.z * kOne + eb.x * kParallel)) |
                       (y > (ea.y * kOne + ea.z * kParallel) + (eb.x * kParallel + eb.y * kOne)) |
                       // Edge of a along y with b's along z, then x: along x, then z.
                       (x > (ea.z * kParallel + ea.x * kOne) + (eb.x * kOne + eb.y * kParallel)) |
                       (z > (ea.z * kOne + ea.x * kParallel) + (eb.y * kParallel + eb.z * kOne)) |
                       // Edge of a along z with b's along x, then y: along y, then x.
                       (y > (ea.x * kParallel + ea.y * kOne) + (eb.y * kOne + eb.z * kParallel)) |
                       (x > (ea.x * kOne + ea.y * kParallel) + (eb.z * kParallel + eb.x * kOne));
    return !apart;
}

bool FiniteAxes(const ColliderShape& s) {
    return ColliderShape::Finite(s.axis[0]) && ColliderShape::Finite(s.axis[1]) && ColliderShape::Finite(s.axis[2]);
}

// Separating axis test over the 15 candidate axes: the faces of both boxes
// and the cross products of their edges.
bool TurnedBoxes(const ColliderShape& a, const ColliderShape& b) {
    // r[i][j]: the cosine of a's axis i with b's axis j; t: the offset along a's axes.
    // When one box lies along the world axes, the cosines are the other's axes'
    // coordinates, and the offset along world axes its own: the dot products
    // would give them bit for bit (up to the sign of a zero, which nothing
    // below can see) while they are numbers.
    float r[3][3], ar[3][3], t[3];
    const Vec3 d = b.center - a.center;
    if (a.aligned && ColliderShape::Finite(d) && FiniteAxes(b)) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r[i][j] = b.axis[j][i];
        t[0] = d.x, t[1] = d.y, t[2] = d.z;
    } else {
        const bool bAligned = b.aligned && FiniteAxes(a);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) r[i][j] = bAligned ? a.axis[i][j] : Vec3::Dot(a.axis[i], b.axis[j]);
            t[i] = Vec3::Dot(d, a.axis[i]);
        }
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) ar[i][j] = Abs(r[i][j]) + kParallel;
    const float ea[3] = {a.half.x, a.half.y, a.half.z};
    const float eb[3] = {b.half.x, b.half.y, b.half.z};

    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2];
        if (Abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j];
        float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (Abs(tj) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
            float rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
            float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (Abs(tl) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

ColliderShape ColliderShape::Box(Vec3 center, Quat q, Vec3 half) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.half = {Abs(half.x), Abs(half.y), Abs(half.z)};
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    s.axis[0] = {1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)};
    s.axis[1] = {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)};
    s.axis[2] = {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)};
    s.aligned = s.axis[0] == Vec3::Right() && s.axis[1] == Vec3::Up() && s.axis[2] == Vec3::Forward();
    return s;
}

ColliderShape ColliderShape::Sphere(Vec3 center, float radius) {
    ColliderShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = Abs(radius);
    return s;
}

Vec3 ColliderShape::extent() const {
    if (kind == Kind::Sphere) return {radius, radius, radius};
    Vec3 e;
    for (int k = 0; k < 3; ++k) e[k] = Abs(axis[0][k]) * half.x + Abs(axis[1][k]) * half.y + Abs(axis[2][k]) * half.z;
    return e;
}

Bounds ColliderShape::bounds() const {
    const Vec3 e = extent();
    return {center - e, center + e};
}

bool ColliderShape::BoxBox(const ColliderShape& a, const ColliderShape& b) {
    // Along world axes the offset's projections are its coordinates, as long
    // as it is a number (inf times 0 is not 0).
    const Vec3 d = b.center - a.center;
    if (a.aligned && b.aligned && Finite(d)) return AlignedBoxes(a.half, b.half, d);
    return TurnedBoxes(a, b);
}

bool ColliderShape::Raycast(const Ray& ray, float maxDistance, float& distance, Vec3& normal) const {
    if (kind == Kind::Sphere) {
        const Vec3 m = ray.origin - center;
        const float b = Vec3::Dot(m, ray.direction);
        const float c = m.SqrMagnitude() - radius * radius;
        if (c <= 0 || b > 0) return false;  // starts inside, or points away
        const float disc = b * b - c;
        if (disc < 0) return false;
        const float t = -b - std::sqrt(disc);
        if (t > maxDistance) return false;
        distance = t;
        normal = (ray.GetPoint(t) - center).Normalized();
        return true;
    }
    // Slabs in the box's own frame; the last slab entered gives the face hit.
    const Vec3 m = ray.origin - center;
    const float e[3] = {half.x, half.y, half.z};
    float enter = -INFINITY, leave = INFINITY;
    int face = -1;
    float faceSign = 0;
    for (int i = 0; i < 3; ++i) {
        const float o = Vec3::Dot(m, axis[i]);
        const float d = Vec3::Dot(ray.direction, axis[i]);
        if (Abs(d) < 1e-9f) {
            if (Abs(o) > e[i]) return false;
            continue;
        }
        float t1 = (-e[i] - o) / d, t2 = (e[i] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            face = i;
            faceSign = d > 0 ? -1.0f : 1.0f;
        }
        if (t2 < leave) leave = t2;
        if (enter > leave) return false;
    }
    if (face < 0 || enter < 0 || enter > maxDistance) return false;
    distance = enter;
    normal = axis[face] * faceSign;
    return true;
}

}  // namespace bloom
