/*
 * Turns the pointer, a camera or a target into a ray, then either intersects that ray with a plane
 * or casts it into the scene's physics world. The physics queries share one path: build the ray,
 * take the closest hit within a reach, then filter that single hit by tag, object or both. Because
 * filtering comes after the cast, a rejected object in front hides a matching one behind it.
 * Shorter overloads fill in the main camera, an empty tag or the default layers and forward to the
 * fullest form. No state is kept between calls.
 */
#include "RayExtentions.h"

#include <stdexcept>

#include "engine/platform/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

namespace bloom {

namespace {

// The ClosestComponent template in the header writes the same 1000 as a literal, so a change here
// does not reach it.
constexpr float kHitPointReach = 1000;
constexpr float kPointerOverReach = 100;

Camera& MainCamera(Scene& scene) {
    Camera* cam = Camera::main(scene);
    if (!cam) throw std::logic_error("RayExtentions: the scene has no main camera");
    return *cam;
}

Vec3 CameraPosition(Scene& scene) { return MainCamera(scene).transform().position(); }

Ray CameraForward(const Camera& cam) { return Ray(cam.transform().position(), cam.transform().forward()); }

// The pointer's ray against the plane through `point` facing `normal`. A parallel
// ray leaves the distance at 0; a plane behind the camera gives a negative one.
Vec3 PointerOnPlane(const Ray& ray, Vec3 normal, Vec3 point) {
    // Only the distance is used, so callers get a point in every case and cannot tell from it
    // whether the plane was really in front of the camera.
    float distance = 0;
    Plane(normal, point).Raycast(ray, distance);
    return ray.GetPoint(distance);
}

// The empty test comes first and skips CompareTag. TagMatches in the header has no such shortcut,
// so choosing between the two decides what an empty tag means to a query.
bool AcceptsTag(const GameObject& hit, std::string_view tag) { return tag.empty() || hit.CompareTag(tag); }

// Call only after a successful cast, since the collider is dereferenced. The record borrows the
// object's pointer and does not keep the object alive.
HitInfo Record(const RaycastHit& hit) { return HitInfo{true, hit.point, &hit.collider->gameObject()}; }

// The closest hit on the default query layers within `reach`, or false.
bool ClosestHit(Scene& scene, const Ray& ray, float reach, RaycastHit& hit) {
    // No mask is passed, so the physics world's own default applies here, not DefaultLayers().
    return PhysicsWorld::Of(scene).Raycast(ray, hit, reach);
}

}  // namespace

int RayExtentions::DefaultLayers() {
    int everything = LayerMask::NameToLayer("Everything");  // no layer has the name: -1, every bit
    // The result is a bit mask, not a layer index. If this index were 2, clearing bit 2 of -1
    // would give -5.
    int ignore = LayerMask::NameToLayer("Ignore Raycast");
    // The shift count wraps to 0..31, so a missing layer cannot shift out of range.
    return int(unsigned(everything) & ~(1u << (unsigned(ignore) & 31u)));
}

Ray RayExtentions::PointerRay(Scene& scene) { return PointerRay(scene, MainCamera(scene)); }

// The scene supplies only the pointer position; the view comes from `cam`, which need not be the
// main camera.
Ray RayExtentions::PointerRay(Scene& scene, const Camera& cam) {
    const Input* input = scene.Service<Input>();
    if (!input) throw std::logic_error("RayExtentions: the scene has no input");
    return cam.ScreenPointToRay(input->pointerPosition());
}

// The target sets only the direction. The caller's reach sets the length, so an object beyond the
// target can be reported when nothing nearer is hit.
Ray RayExtentions::LineOfSight(Scene& scene, const Transform& target) {
    Vec3 from = CameraPosition(scene);
    return Ray(from, target.position() - from);
}

Vec3 RayExtentions::GetWorldPositionOnPlaneY(Scene& scene, float y) {
    const Camera& cam = MainCamera(scene);
    const Vec3 at = cam.transform().position();
    // With an up normal only y fixes the plane; the camera's x and z merely complete a point on
    // it. For a camera at (2, 10, -5) and y = 0 that point is (2, 0, -5).
    return PointerOnPlane(PointerRay(scene, cam), Vec3::Up(), {at.x, y, at.z});
}
Vec3 RayExtentions::GetWorldPositionOnPlaneY(Scene& scene, const Transform& t) {
    return GetWorldPositionOnPlaneY(scene, t.position().y);
}
Vec3 RayExtentions::GetWorldPositionOnPlaneX(Scene& scene, float x) {
    const Camera& cam = MainCamera(scene);
    const Vec3 at = cam.transform().position();
    return PointerOnPlane(PointerRay(scene, cam), Vec3::Right(), {x, at.y, at.z});
}
Vec3 RayExtentions::GetWorldPositionOnPlaneX(Scene& scene, const Transform& t) {
    return GetWorldPositionOnPlaneX(scene, t.position().x);
}
Vec3 RayExtentions::GetWorldPositionOnPlaneZ(Scene& scene, float z) {
    const Camera& cam = MainCamera(scene);
    const Vec3 at = cam.transform().position();
    return PointerOnPlane(PointerRay(scene, cam), Vec3::Forward(), {at.x, at.y, z});
}
Vec3 RayExtentions::GetWorldPositionOnPlaneZ(Scene& scene, const Transform& t) {
    return GetWorldPositionOnPlaneZ(scene, t.position().z);
}
// Unlike the world-axis versions, the normal turns with the camera, so all three components of the
// point place the plane. Once the camera is rotated, the x of the result can differ from the x of
// t.
Vec3 RayExtentions::GetWorlPositionOnXLocal(Scene& scene, const Transform& t) {
    const Camera& camera = MainCamera(scene);
    const Transform& cam = camera.transform();
    Vec3 at = cam.position();
    return PointerOnPlane(PointerRay(scene, camera), cam.right(), {t.position().x, at.y, at.z});
}
Vec3 RayExtentions::GetWorlPositionOnYLocal(Scene& scene, const Transform& t) {
    const Camera& camera = MainCamera(scene);
    const Transform& cam = camera.transform();
    Vec3 at = cam.position();
    return PointerOnPlane(PointerRay(scene, camera), cam.up(), {at.x, t.position().y, at.z});
}
Vec3 RayExtentions::GetWorlPositionOnZLocal(Scene& scene, const Transform& t) {
    const Camera& camera = MainCamera(scene);
    const Transform& cam = camera.transform();
    Vec3 at = cam.position();
    return PointerOnPlane(PointerRay(scene, camera), cam.forward(), {at.x, at.y, t.position().z});
}

Vec3 RayExtentions::GetRayHitPointToObject(Scene& scene, std::string_view _tag, const Transform& target) {
    RaycastHit hit;
    // Zero stands for both a miss and a wrong tag, and a real hit at the world origin looks the
    // same. GetRayInfoToObject reports isHit separately.
    if (!ClosestHit(scene, LineOfSight(scene, target), kHitPointReach, hit)) return Vec3::Zero();
    return TagMatches(*hit.collider, _tag) ? hit.point : Vec3::Zero();
}

Vec3 RayExtentions::GetRayHitPointOfMouse(Scene& scene, std::string_view _tag) {
    RaycastHit hit;
    if (!ClosestHit(scene, PointerRay(scene), kHitPointReach, hit)) return Vec3::Zero();
    return TagMatches(*hit.collider, _tag) ? hit.point : Vec3::Zero();
}

Vec3 RayExtentions::GetRayHitPoint(Scene& scene, std::string_view _tag, const GameObject* go, const Camera& cam) {
    RaycastHit hit;
    if (!ClosestHit(scene, CameraForward(cam), kHitPointReach, hit)) return Vec3::Zero();
    const GameObject& hitObject = hit.collider->gameObject();
    if (!AcceptsTag(hitObject, _tag)) return Vec3::Zero();
    // Objects are compared by address, so a hit on another object with the same tag, or on a child
    // object's own collider, does not count as `go`.
    if (go && go != &hitObject) return Vec3::Zero();
    return hit.point;
}
Vec3 RayExtentions::GetRayHitPoint(Scene& scene, std::string_view _tag) {
    return GetRayHitPoint(scene, _tag, nullptr, MainCamera(scene));
}
Vec3 RayExtentions::GetRayHitPoint(Scene& scene, std::string_view _tag, const GameObject* go) {
    return GetRayHitPoint(scene, _tag, go, MainCamera(scene));
}
Vec3 RayExtentions::GetRayHitPoint(Scene& scene, std::string_view _tag, const Camera& cam) {
    return GetRayHitPoint(scene, _tag, nullptr, cam);
}
Vec3 RayExtentions::GetRayHitPoint(Scene& scene, const GameObject* go) {
    return GetRayHitPoint(scene, "", go, MainCamera(scene));
}
Vec3 RayExtentions::GetRayHitPoint(Scene& scene, const GameObject* go, const Camera& cam) {
    return GetRayHitPoint(scene, "", go, cam);
}

bool RayExtentions::IsMouseOverObject(Scene& scene, std::string_view _tag, const GameObject* go, const Camera& cam) {
    RaycastHit hit;
    // The same camera must serve the whole query, so `cam` is passed on to PointerRay rather than
    // letting it pick the main one.
    if (!ClosestHit(scene, PointerRay(scene, cam), kPointerOverReach, hit)) return false;
    const GameObject& hitObject = hit.collider->gameObject();
    if (!AcceptsTag(hitObject, _tag)) return false;
    return !go || go == &hitObject;
}
bool RayExtentions::IsMouseOverObject(Scene& scene, std::string_view _tag) {
    return IsMouseOverObject(scene, _tag, nullptr, MainCamera(scene));
}
bool RayExtentions::IsMouseOverObject(Scene& scene, std::string_view _tag, const GameObject* go) {
    return IsMouseOverObject(scene, _tag, go, MainCamera(scene));
}
bool RayExtentions::IsMouseOverObject(Scene& scene, std::string_view _tag, const Camera& cam) {
    return IsMouseOverObject(scene, _tag, nullptr, cam);
}
bool RayExtentions::IsMouseOverObject(Scene& scene, const GameObject* go) {
    return IsMouseOverObject(scene, "", go, MainCamera(scene));
}
bool RayExtentions::IsMouseOverObject(Scene& scene, const GameObject* go, const Camera& cam) {
    return IsMouseOverObject(scene, "", go, cam);
}

// `layer` is a bit mask despite its name: to query layer 3 alone, pass 1 << 3, which is 8.
HitInfo RayExtentions::GetRayInfoToObject(Scene& scene, std::string_view _tag, const Transform& target, int layer) {
    RaycastHit hit;
    if (!PhysicsWorld::Of(scene).Raycast(LineOfSight(scene, target), hit, kHitPointReach, layer)) return {};
    return AcceptsTag(hit.collider->gameObject(), _tag) ? Record(hit) : HitInfo{};
}
HitInfo RayExtentions::GetRayInfoToObject(Scene& scene, std::string_view _tag, const Transform& target) {
    return GetRayInfoToObject(scene, _tag, target, DefaultLayers());
}
HitInfo RayExtentions::GetRayInfoToObject(Scene& scene, const Transform& target) {
    return GetRayInfoToObject(scene, "", target, DefaultLayers());
}
HitInfo RayExtentions::GetRayInfoToObject(Scene& scene, const Transform& target, int layer) {
    return GetRayInfoToObject(scene, "", target, layer);
}

HitInfo RayExtentions::GetRayHitInfo(Scene& scene, std::string_view _tag, int mask) {
    RaycastHit hit;
    if (!PhysicsWorld::Of(scene).Raycast(PointerRay(scene), hit, kHitPointReach, mask)) return {};
    // A hit with the wrong tag returns a default record, so isHit is false and go is null, just as
    // for a miss.
    return AcceptsTag(hit.collider->gameObject(), _tag) ? Record(hit) : HitInfo{};
}
HitInfo RayExtentions::GetRayHitInfo(Scene& scene, std::string_view _tag) {
    return GetRayHitInfo(scene, _tag, DefaultLayers());
}
HitInfo RayExtentions::GetRayHitInfo(Scene& scene) { return GetRayHitInfo(scene, "", DefaultLayers()); }

}  // namespace bloom
