// 4 × 4 float matrix for the renderer, column-major as GL reads it. Points are
// columns: M * p. The view space it builds is the camera's own frame (x right,
// y up, z forward), so the projection maps z forward into depth.
#pragma once
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace bloom::render {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 Identity() { return {}; }
    // Translation, then rotation, then scale applied to a point: T * R * S.
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    // Camera frame to clip space: vertical field of view in degrees, width
    // over height, near and far distances along forward (both positive).
    static Mat4 Perspective(float fovDegrees, float aspect, float nearZ, float farZ);
    // World to the frame of a camera at `position` turned by `rotation`.
    static Mat4 View(Vec3 position, Quat rotation);

    Mat4 operator*(const Mat4& o) const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformVector(Vec3 v) const;
    // Determinant of the upper 3 × 3: negative when the matrix mirrors.
    float Determinant3() const;
    // The inverse transpose of the upper 3 × 3 (for normals), column-major 3 × 3.
    void NormalMatrix(float out[9]) const;
};

}  // namespace bloom::render
