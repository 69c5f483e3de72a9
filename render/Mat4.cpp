/*
 * Builds the renderer's affine and projection matrices and applies them to points, directions and
 * normals. TRS and View produce matrices whose bottom row is 0 0 0 1, which the Transform methods
 * rely on; Perspective's does not. Products apply the right-hand factor first, so a chain reads
 * projection * view * model.
 */
#include "Mat4.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace bloom::render {

// Each column is the image of one scaled axis, so scale acts before rotation; the translation
// fills the last column.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    const Vec3 x = q * Vec3{s.x, 0, 0};
    const Vec3 y = q * Vec3{0, s.y, 0};
    const Vec3 z = q * Vec3{0, 0, s.z};
    Mat4 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z, r.m[3] = 0;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z, r.m[7] = 0;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z, r.m[11] = 0;
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z, r.m[15] = 1;
    return r;
}

Mat4 Mat4::Perspective(float fovDegrees, float aspect, float nearZ, float farZ) {
    const float f = 1.0f / std::tan(fovDegrees * 0.5f * Mathf::Deg2Rad);
    Mat4 r;
    // A new Mat4 is the identity; its leftover 1 in the last corner would be added to clip w.
    for (float& v : r.m) v = 0;
    r.at(0, 0) = f / (aspect > 0 ? aspect : 1);
    r.at(1, 1) = f;
    // z forward: clip w is the distance in front, depth runs -1 at near to 1 at far.
    r.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    // With near 1 and far 3 the row is 2z - 3: z = 1 gives -1 / 1 = -1, z = 3 gives 3 / 3 = 1.
    r.at(2, 3) = -2 * farZ * nearZ / (farZ - nearZ);
    r.at(3, 2) = 1;
    return r;
}

// The inverse of a rigid transform: the turned axes become columns and the position is negated,
// then turned, so the camera itself lands on the origin.
Mat4 Mat4::View(Vec3 position, Quat rotation) {
    const Quat inv = Quat::Inverse(rotation.Normalized());
    const Vec3 x = inv * Vec3::Right();
    const Vec3 y = inv * Vec3::Up();
    const Vec3 z = inv * Vec3::Forward();
    const Vec3 t = inv * -position;
    Mat4 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z;
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

// There is no divide by w, so a perspective matrix gives undivided clip x, y and z here.
Vec3 Mat4::TransformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::TransformVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

float Mat4::Determinant3() const {
    return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
           at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
           at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

void Mat4::NormalMatrix(float out[9]) const {
    // The cofactor matrix is the inverse transpose times the determinant; the
    // shader normalises, so only the determinant's sign matters.
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    const float det = Determinant3();
    // Scale (-1, 1, 1) has determinant -1 and cofactors (1, -1, -1); the sign turns them back into
    // (-1, 1, 1), the true inverse transpose. Nothing is divided, so a flattened matrix gives no
    // infinities.
    const float s = det < 0 ? -1.0f : 1.0f;
    // Column-major: out[col * 3 + row] = cofactor(row, col).
    out[0] = s * (e * i - f * h), out[3] = s * -(d * i - f * g), out[6] = s * (d * h - e * g);
    out[1] = s * -(b * i - c * h), out[4] = s * (a * i - c * g), out[7] = s * -(a * h - b * g);
    out[2] = s * (b * f - c * e), out[5] = s * -(a * f - c * d), out[8] = s * (a * e - b * d);
}

}  // namespace bloom::render
