// A perspective camera on a scene object: looks along the object's forward
// axis with a vertical field of view, over the whole screen (Screen::Current).
// Screen points are pixels with the origin bottom-left; viewport points run
// 0..1 over the screen. The object's scale plays no part.
#pragma once
#include "../core/Color.h"
#include "../core/Ray.h"
#include "../core/Vec2.h"
#include "../core/Vec3.h"
#include "Component.h"

namespace bloom {

class Scene;

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // The live camera tagged "MainCamera", else the first camera that became
    // live in this scene; none when no camera is live.
    static Camera* main(Scene& scene);

    std::string_view TypeName() const override { return "Camera"; }
    void Fields(FieldVisitor& v) override;

    // Width over height of the screen it draws to.
    float aspect() const;
    // Ray from the near plane through a pixel, into the scene.
    Ray ScreenPointToRay(Vec2 pixel) const;
    Ray ViewportPointToRay(Vec2 viewport) const;
    // Pixel position of a world point (x, y), with z its distance in front of
    // the camera along forward (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // The world point at the pixel (x, y), z world units in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

private:
    void OnLive() override;
    void OnUnlive() override;
    void OnDestroyed() override;
    // Point in the camera's own frame (x right, y up, z forward), unscaled, to world.
    Vec3 ViewToWorld(Vec3 view) const;
    // tan(fieldOfView / 2), worked out again only when the field of view changes.
    float TanHalfFov() const;
    mutable bool tanKnown_ = false;
    mutable float tanOfFov_ = 0;  // the field of view tanHalfFov_ belongs to
    mutable float tanHalfFov_ = 0;
};

}  // namespace bloom
