#include "ColliderShape.h"

#include <cmath>
#include <utility>

namespace bloom {

namespace {

float Abs(float v) { return std::fabs(v); }

bool BoxBox(const ColliderShape& a, const ColliderShape& b) {
    // Separating axis test over the 15 candidate axes: the faces of both boxes
    // and the cross products of their edges.
    constexpr float kParallel = 1e-6f;
    float r[3][3], ar[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vec3::Dot(a.axis[i], b.axis[j]);
            ar[i][j] = Abs(r[i][j]) + kParallel;
        }
    const Vec3 d = b.center - a.center;
    const float t[3] = {Vec3::Dot(d, a.axis[0]), Vec3::Dot(d, a.axis[1]), Vec3::Dot(d, a.axis[2])};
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

bool SphereBox(const ColliderShape& s, const ColliderShape& b) {
    const Vec3 d = s.center - b.center;
    const float e[3] = {b.half.x, b.half.y, b.half.z};
    float outside = 0;
    for (int i = 0; i < 3; ++i) {
        float excess = Abs(Vec3::Dot(d, b.axis[i])) - e[i];
        if (excess > 0) outside += excess * excess;
    }
    return outside <= s.radius * s.radius;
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

bool ColliderShape::Overlap(const ColliderShape& a, const ColliderShape& b) {
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
        float r = a.radius + b.radius;
        return (a.center - b.center).SqrMagnitude() <= r * r;
    }
    if (a.kind == Kind::Sphere) return SphereBox(a, b);
    if (b.kind == Kind::Sphere) return SphereBox(b, a);
    return BoxBox(a, b);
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
