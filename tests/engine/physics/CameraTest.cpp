#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Camera.h"

using namespace bloom;

namespace {

// A 600 x 1200 screen for the test's duration.
struct ScreenSize {
    Screen saved = Screen::Current();
    ScreenSize() { Screen::Current() = Screen{600, 1200}; }
    ~ScreenSize() { Screen::Current() = saved; }
};

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

}  // namespace

TEST(Camera, MainIsTheTaggedLiveCameraElseTheFirstLiveOne) {
    Runtime rt;
    EXPECT_EQ(Camera::main(rt.scene()), nullptr);
    Camera& first = rt.scene().CreateObject("first").AddComponent<Camera>();
    GameObject& tagged = rt.scene().CreateObject("tagged");
    tagged.tag = "MainCamera";
    Camera& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(rt.scene()), &main);
    tagged.SetActive(false);
    EXPECT_EQ(Camera::main(rt.scene()), &first);
    Runtime other;
    EXPECT_EQ(Camera::main(other.scene()), nullptr);
}

TEST(Camera, ScreenPointsAndWorldPointsRoundTripThroughThePerspective) {
    ScreenSize screen;
    Runtime rt;
    GameObject& o = rt.scene().CreateObject("cam");
    o.transform().SetPosition({1, 5, -10});
    o.transform().SetEulerAngles({20, 0, 0});  // looking forward and down
    Camera& cam = o.AddComponent<Camera>();

    // The screen centre looks straight ahead, from the near plane.
    Ray centre = cam.ScreenPointToRay({300, 600});
    ExpectNear(centre.direction, o.transform().forward());
    ExpectNear(centre.origin, o.transform().position() + o.transform().forward() * 0.3f);
    // The top edge is half the vertical field of view above forward.
    Ray top = cam.ScreenPointToRay({300, 1200});
    EXPECT_NEAR(Vec3::Angle(top.direction, o.transform().forward()), 30, 1e-3);
    EXPECT_GT(top.direction.y, centre.direction.y);

    const Vec3 world{3, 1, 6};
    Vec3 screenPoint = cam.WorldToScreenPoint(world);
    ExpectNear(cam.ScreenToWorldPoint(screenPoint), world);
    Vec3 v = cam.WorldToViewportPoint(world);
    ExpectNear(cam.ViewportToWorldPoint(v), world);
    // The ray through that pixel passes through the point and picks what is there.
    GameObject& target = rt.scene().CreateObject("target");
    target.transform().SetPosition(world);
    target.AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(rt.physics().Raycast(cam.ScreenPointToRay({screenPoint.x, screenPoint.y}), hit));
    EXPECT_EQ(&hit.collider->gameObject(), &target);
}

TEST(Camera, RaysAndScreenPointsFollowAChangedFieldOfView) {
    ScreenSize screen;
    Runtime rt;
    GameObject& o = rt.scene().CreateObject("cam");
    Camera& cam = o.AddComponent<Camera>();
    const Vec3 ahead{0, 2, 10};
    const float yAt60 = cam.WorldToScreenPoint(ahead).y;
    EXPECT_NEAR(Vec3::Angle(cam.ScreenPointToRay({300, 1200}).direction, Vec3::Forward()), 30, 1e-3);
    // A wider view shows the same point nearer the middle, and the top edge further up.
    cam.fieldOfView = 90;
    EXPECT_NEAR(Vec3::Angle(cam.ScreenPointToRay({300, 1200}).direction, Vec3::Forward()), 45, 1e-3);
    const float yAt90 = cam.WorldToScreenPoint(ahead).y;
    EXPECT_LT(yAt90, yAt60);
    ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(ahead)), ahead);
    cam.fieldOfView = 60;
    EXPECT_FLOAT_EQ(cam.WorldToScreenPoint(ahead).y, yAt60);
}
