/*
 * Converts between world, viewport and screen points, and keeps the list from which the main
 * camera is picked. Screen methods only scale by the current screen size and leave the projection
 * to their viewport counterparts. Those share the cached half-angle tangent and the transform's
 * position and rotation. Liveness callbacks maintain the list, which spans scenes, so the lookup
 * filters by scene.
 */
#include "Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "../data/FieldVisitor.h"
#include "../platform/Screen.h"
#include "GameObject.h"
#include "Scene.h"

namespace bloom {

namespace {

// Live cameras of every scene in the order they became live, so that finding
// the main one does not walk every object of the scene.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

Vec2 ScreenToViewport(Vec2 pixel) {
    const Screen& s = Screen::Current();
    // A screen with no width or height yet gives 0 on that axis instead of dividing by zero.
    return {s.width > 0 ? pixel.x / float(s.width) : 0.0f, s.height > 0 ? pixel.y / float(s.height) : 0.0f};
}

Vec2 ViewportToScreen(Vec2 v) {
    const Screen& s = Screen::Current();
    return {v.x * float(s.width), v.y * float(s.height)};
}

}  // namespace

Camera* Camera::main(Scene& scene) {
    Camera* first = nullptr;
    for (Camera* c : LiveCameras()) {
        if (&c->scene() != &scene) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::Fields(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("backgroundColor", backgroundColor);
}

void Camera::OnLive() { LiveCameras().push_back(this); }

void Camera::OnUnlive() {
    auto& all = LiveCameras();
    // Erasing keeps the others in order, which the fallback in main relies on. A camera not in the
    // list changes nothing, so this may run twice.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Camera::OnDestroyed() { OnUnlive(); }

float Camera::TanHalfFov() const {
    // Compared by bits: a NaN field of view is kept like any other.
    if (!tanKnown_ || std::memcmp(&tanOfFov_, &fieldOfView, sizeof fieldOfView) != 0) {
        tanKnown_ = true;
        tanOfFov_ = fieldOfView;
        tanHalfFov_ = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    }
    return tanHalfFov_;
}

float Camera::aspect() const { return Screen::Current().aspect(); }

Vec3 Camera::ViewToWorld(Vec3 view) const { return transform().position() + transform().rotation() * view; }

Ray Camera::ViewportPointToRay(Vec2 v) const {
    const float t = TanHalfFov();
    // Maps 0..1 to -1..1, then to the view's extent at depth 1: the centre, 0.5, gives 0. As z is
    // 1, scaling by a distance gives the point at that depth along forward, not along the ray.
    const Vec3 dir{(2 * v.x - 1) * t * aspect(), (2 * v.y - 1) * t, 1};
    const Vec3 origin = ViewToWorld(dir * nearClipPlane);
    return Ray(origin, transform().rotation() * dir);
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const { return ViewportPointToRay(ScreenToViewport(pixel)); }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 view = Quat::Inverse(transform().rotation()) * (world - transform().position());
    const float t = TanHalfFov();
    // A point level with the camera, or a tangent of zero or less, would break the division below;
    // it gets the screen's centre and keeps its depth.
    if (std::fabs(view.z) < 1e-7f || t <= 0) return {0.5f, 0.5f, view.z};
    // With t 1, aspect 2 and view (1, 0, 2), x is 0.5 + 1 / 4 * 0.5 = 0.625. Behind the camera the
    // negative z mirrors x and y, so check z before using them.
    return {0.5f + view.x / (view.z * t * aspect()) * 0.5f, 0.5f + view.y / (view.z * t) * 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const Vec2 p = ViewportToScreen({v.x, v.y});
    return {p.x, p.y, v.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const float t = TanHalfFov();
    // Undoes WorldToViewportPoint: x 0.625 at depth 2, with t 1 and aspect 2, gives 0.25 * 2 * 2 =
    // 1 again.
    return ViewToWorld({(2 * v.x - 1) * t * aspect() * v.z, (2 * v.y - 1) * t * v.z, v.z});
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 v = ScreenToViewport({screen.x, screen.y});
    return ViewportToWorldPoint({v.x, v.y, screen.z});
}

}  // namespace bloom
