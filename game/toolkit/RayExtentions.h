// Where the pointer, a camera or a line of sight meets the world: the pointer's
// point on an axis-aligned or camera-aligned plane, hit points, hit records,
// whether an object is under the pointer, and the hit objects' components.
//
// Every operation builds its own ray from the scene's current state, so each
// takes the scene first:
//  - pointer ray: from the main camera through the pointer's screen position;
//  - camera forward ray: from a camera's position along its forward axis;
//  - line of sight: from the main camera's position towards a target transform.
// A scene without a main camera (or without input, for the pointer) is refused
// with std::logic_error.
//
// Tags must match exactly, and an empty tag matches nothing, except where an
// operation says an empty tag accepts any object. "Default layers" is every
// layer but "Ignore Raycast". Trigger volumes count as hits.
#pragma once
#include <string_view>
#include <vector>

#include "HitInfo.h"
#include "engine/core/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace bloom {

class Camera;
class Scene;
class Transform;

struct RayExtentions {
    // Where the pointer's ray meets a plane; a ray parallel to the plane gives
    // its own origin, and a plane behind the camera a point behind it.
    // Horizontal plane at height y (or the height of t).
    static Vec3 GetWorldPositionOnPlaneY(Scene& scene, float y);
    static Vec3 GetWorldPositionOnPlaneY(Scene& scene, const Transform& t);
    // Plane facing world right at x (or the x of t).
    static Vec3 GetWorldPositionOnPlaneX(Scene& scene, float x);
    static Vec3 GetWorldPositionOnPlaneX(Scene& scene, const Transform& t);
    // Plane facing world forward at z (or the z of t).
    static Vec3 GetWorldPositionOnPlaneZ(Scene& scene, float z);
    static Vec3 GetWorldPositionOnPlaneZ(Scene& scene, const Transform& t);
    // Planes facing the main camera's right, up or forward axis, through the
    // camera's position with the one world component of t (x, y or z) put in.
    static Vec3 GetWorlPositionOnXLocal(Scene& scene, const Transform& t);
    static Vec3 GetWorlPositionOnYLocal(Scene& scene, const Transform& t);
    static Vec3 GetWorlPositionOnZLocal(Scene& scene, const Transform& t);

    // Hit points within 1000 units on the default layers; the zero vector when
    // nothing passes (a hit whose tag does not match included).
    // Line of sight to `target`; the tag must match.
    static Vec3 GetRayHitPointToObject(Scene& scene, std::string_view _tag, const Transform& target);
    // Pointer ray; the tag must match.
    static Vec3 GetRayHitPointOfMouse(Scene& scene, std::string_view _tag);
    // Forward ray of `cam` (the main camera when not given); an empty tag accepts
    // any object, and `go` (none: any) must be the hit object.
    static Vec3 GetRayHitPoint(Scene& scene, std::string_view _tag, const GameObject* go, const Camera& cam);
    static Vec3 GetRayHitPoint(Scene& scene, std::string_view _tag);
    static Vec3 GetRayHitPoint(Scene& scene, std::string_view _tag, const GameObject* go);
    static Vec3 GetRayHitPoint(Scene& scene, std::string_view _tag, const Camera& cam);
    static Vec3 GetRayHitPoint(Scene& scene, const GameObject* go);
    static Vec3 GetRayHitPoint(Scene& scene, const GameObject* go, const Camera& cam);

    // Whether the pointer ray from `cam` (the main camera when not given) hits,
    // within 100 units on the default layers, an object passing the tag (empty:
    // any) that is `go` (none: any object).
    static bool IsMouseOverObject(Scene& scene, std::string_view _tag, const GameObject* go, const Camera& cam);
    static bool IsMouseOverObject(Scene& scene, std::string_view _tag);
    static bool IsMouseOverObject(Scene& scene, std::string_view _tag, const GameObject* go);
    static bool IsMouseOverObject(Scene& scene, std::string_view _tag, const Camera& cam);
    static bool IsMouseOverObject(Scene& scene, const GameObject* go);
    static bool IsMouseOverObject(Scene& scene, const GameObject* go, const Camera& cam);

    // Hit records within 1000 units; an empty tag accepts any object. The line of
    // sight reports the first object on it, which need not be `target`.
    static HitInfo GetRayInfoToObject(Scene& scene, std::string_view _tag, const Transform& target, int layer);
    static HitInfo GetRayInfoToObject(Scene& scene, std::string_view _tag, const Transform& target);
    static HitInfo GetRayInfoToObject(Scene& scene, const Transform& target);
    static HitInfo GetRayInfoToObject(Scene& scene, const Transform& target, int layer);
    // Pointer ray.
    static HitInfo GetRayHitInfo(Scene& scene, std::string_view _tag, int mask);
    static HitInfo GetRayHitInfo(Scene& scene, std::string_view _tag);
    static HitInfo GetRayHitInfo(Scene& scene);

    // The closest hit within 1000 units: when its tag matches, its object's first
    // component of kind T (none if it has none); otherwise none.
    template <class T>
    static T* GetObjectWithMouseRay(Scene& scene, std::string_view _tag, int layer = DefaultLayers()) {
        return ClosestComponent<T>(scene, PointerRay(scene), _tag, layer);
    }
    template <class T>
    static T* GetObjectWithRayToObject(Scene& scene, std::string_view _tag, const Transform& target,
                                       int layer = DefaultLayers()) {
        return ClosestComponent<T>(scene, LineOfSight(scene, target), _tag, layer);
    }
    // Every hit within 100 units, nearest first: the first component of kind T of
    // each hit object whose tag matches and that has one. An object hit through
    // two of its colliders is listed twice.
    template <class T>
    static std::vector<T*> GetObjectsWithMouseRay(Scene& scene, std::string_view _tag, int layer = DefaultLayers()) {
        return AllComponents<T>(scene, PointerRay(scene), _tag, layer);
    }
    template <class T>
    static std::vector<T*> GetObjectsWithRayToObject(Scene& scene, std::string_view _tag, const Transform& target,
                                                     int layer = DefaultLayers()) {
        return AllComponents<T>(scene, LineOfSight(scene, target), _tag, layer);
    }

    // Every layer but "Ignore Raycast", looked up by name at each call.
    static int DefaultLayers();

private:
    static Ray PointerRay(Scene& scene);
    static Ray PointerRay(Scene& scene, const Camera& cam);
    static Ray LineOfSight(Scene& scene, const Transform& target);
    static bool TagMatches(const Collider& c, std::string_view tag) { return c.gameObject().CompareTag(tag); }

    template <class T>
    static T* ClosestComponent(Scene& scene, const Ray& ray, std::string_view tag, int layer) {
        RaycastHit hit;
        if (!PhysicsWorld::Of(scene).Raycast(ray, hit, 1000, layer) || !TagMatches(*hit.collider, tag)) return nullptr;
        return hit.collider->gameObject().GetComponent<T>();
    }
    template <class T>
    static std::vector<T*> AllComponents(Scene& scene, const Ray& ray, std::string_view tag, int layer) {
        std::vector<T*> found;
        for (const RaycastHit& hit : PhysicsWorld::Of(scene).RaycastAll(ray, 100, layer))
            if (TagMatches(*hit.collider, tag))
                if (T* component = hit.collider->gameObject().GetComponent<T>()) found.push_back(component);
        return found;
    }
};

}  // namespace bloom
