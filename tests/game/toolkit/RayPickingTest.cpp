/*
 * Casts rays into a small scene and checks what the picking helpers report, then checks that a
 * missing camera is refused and that key state is forwarded. The fixture looks straight down from
 * a height of 10, and its cases set boxes along the y axis, so hits can be worked out from heights
 * alone. Pointer and key events are followed by Sample() before a helper reads them. A helper that
 * finds nothing suitable gives back a zero point, a null pointer or an empty record, whereas a
 * missing main camera throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Camera.h"
#include "game/toolkit/InputHelper.h"
#include "game/toolkit/RayExtentions.h"

using namespace bloom;

namespace {

// A component kind for the pickers to look for.
struct Marker : Component {
    std::string_view TypeName() const override { return "Marker"; }
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A main camera at (0, 10, 0) looking straight down, the pointer in the middle
// of the screen, so the pointer ray runs down the y axis.
class Picking : public ::testing::Test {
protected:
    Picking() : camera(rt.scene().CreateObject("camera")) {
        // Helpers called without a camera argument rely on a main camera being present in the
        // scene.
        camera.tag = "MainCamera";
        camera.AddComponent<Camera>();
        camera.transform().SetPosition({0, 10, 0});
        // A pitch of 90 degrees turns the forward direction from +z to -y.
        camera.transform().SetEulerAngles({90, 0, 0});
        PointAt({Screen::Current().width * 0.5f, Screen::Current().height * 0.5f});
    }
    Scene& scene() { return rt.scene(); }
    // Dereferences without a check, which holds because the constructor adds the Camera.
    const Camera& cam() { return *camera.GetComponent<Camera>(); }
    // Moving and sampling go together in this order, so the new position belongs to the frame the
    // helpers read.
    void PointAt(Vec2 pixel) {
        rt.input().PointerMove(pixel);
        rt.input().Sample();
    }
    // A unit box centred at `at`.
    GameObject& Box(Vec3 at, const char* tag = "Flower") {
        // The tag doubles as the object's name.
        GameObject& o = scene().CreateObject(tag);
        o.tag = tag;
        o.transform().SetPosition(at);
        // The collider keeps its default size of 1, so a ray from above meets the box half a unit
        // over its centre.
        o.AddComponent<BoxCollider>();
        return o;
    }

    // Must stay declared before camera: members are initialised in declaration order, and camera
    // is bound to an object created in this runtime.
    Runtime rt;
    GameObject& camera;
};

}  // namespace

TEST_F(Picking, PointerMeetsHorizontalPlaneEvenBehindTheCamera) {
    ExpectNear(RayExtentions::GetWorldPositionOnPlaneY(scene(), 2), {0, 2, 0});
    GameObject& ground = scene().CreateObject("ground");
    ground.transform().SetPosition({7, -3, 7});
    // Just the height of the ground object counts; its x and z of 7 do not shift the result.
    ExpectNear(RayExtentions::GetWorldPositionOnPlaneY(scene(), ground.transform()), {0, -3, 0});
    // A plane above a camera that looks down is met on the extended line behind it.
    ExpectNear(RayExtentions::GetWorldPositionOnPlaneY(scene(), 20), {0, 20, 0});
}

TEST_F(Picking, RayParallelToThePlaneGivesItsOrigin) {
    camera.transform().SetEulerAngles({0, 0, 0});  // looking along +z, level
    // A level ray never meets a horizontal plane. The expected point is read from the pointer ray
    // itself, because a ray through a pixel need not start exactly at the camera's position.
    Ray pointer = cam().ScreenPointToRay(rt.input().pointerPosition());
    ExpectNear(RayExtentions::GetWorldPositionOnPlaneY(scene(), 0), pointer.origin);
    ExpectNear(RayExtentions::GetWorldPositionOnPlaneZ(scene(), 25), {0, 10, 25});
    ExpectNear(RayExtentions::GetWorlPositionOnZLocal(scene(), Box({3, 3, 25}).transform()), {0, 10, 25});
    camera.transform().SetEulerAngles({0, 90, 0});  // looking along +x
    // The plane at x = -4 lies behind a camera facing +x, so it too is met on the line extended
    // backwards.
    ExpectNear(RayExtentions::GetWorldPositionOnPlaneX(scene(), -4), {-4, 10, 0});
}

TEST_F(Picking, HitPointsNeedTheTagAndReachFarther) {
    Box({0, 0, 0}, "Obstacle");
    ExpectNear(RayExtentions::GetRayHitPointOfMouse(scene(), "Obstacle"), {0, 0.5f, 0});
    // Something was hit, but not with that tag; an empty tag accepts nothing here.
    EXPECT_EQ(RayExtentions::GetRayHitPointOfMouse(scene(), "Flower"), Vec3::Zero());
    EXPECT_EQ(RayExtentions::GetRayHitPointOfMouse(scene(), ""), Vec3::Zero());
    GameObject& target = scene().CreateObject("target");
    target.transform().SetPosition({0, -5, 0});
    // The target has no collider; the line towards it is stopped by the box in between, and that
    // box's top is reported.
    ExpectNear(RayExtentions::GetRayHitPointToObject(scene(), "Obstacle", target.transform()), {0, 0.5f, 0});
}

TEST_F(Picking, PointerOverSeesOnlyHundredUnits) {
    // The top of the box is at -139.5, which is 149.5 from the camera: too far for the
    // pointer-over test but still found by the hit-point helper. Moved to -80, its top is 89.5
    // away and within the limit.
    GameObject& far = Box({0, -140, 0});  // 150 below the camera
    EXPECT_FALSE(RayExtentions::IsMouseOverObject(scene(), nullptr));
    ExpectNear(RayExtentions::GetRayHitPointOfMouse(scene(), "Flower"), {0, -139.5f, 0});
    far.transform().SetPosition({0, -80, 0});
    // A null tag accepts any object, unlike the empty tag given to the hit-point helper.
    EXPECT_TRUE(RayExtentions::IsMouseOverObject(scene(), nullptr));
    EXPECT_TRUE(RayExtentions::IsMouseOverObject(scene(), "Flower", &far));
    EXPECT_FALSE(RayExtentions::IsMouseOverObject(scene(), "Obstacle"));
    // The object under the pointer is the box, so asking for the camera's own object fails even
    // though something was hit.
    EXPECT_FALSE(RayExtentions::IsMouseOverObject(scene(), &camera, cam()));
}

TEST_F(Picking, CameraForwardHitFiltersByObject) {
    PointAt({0, 0});  // the forward ray does not follow the pointer
    GameObject& near = Box({0, 0, 0}, "Obstacle");
    GameObject& behind = Box({0, -5, 0}, "Obstacle");
    // Passing an object in place of a tag accepts the hit only if it is that very object.
    ExpectNear(RayExtentions::GetRayHitPoint(scene(), &near), {0, 0.5f, 0});
    ExpectNear(RayExtentions::GetRayHitPoint(scene(), "Obstacle", cam()), {0, 0.5f, 0});
    EXPECT_EQ(RayExtentions::GetRayHitPoint(scene(), "Flower"), Vec3::Zero());
    // Only the first object on the ray counts: the one behind it is not found.
    EXPECT_EQ(RayExtentions::GetRayHitPoint(scene(), "", &behind, cam()), Vec3::Zero());
}

TEST_F(Picking, HitRecordsReportTheFirstObjectOnTheLine) {
    GameObject& blocker = Box({0, 4, 0}, "Obstacle");
    GameObject& target = Box({0, 0, 0}, "Flower");
    // A record with isHit set means something lies on the line, not that the target was reached:
    // here the blocker's top at 4.5 comes first.
    HitInfo any = RayExtentions::GetRayInfoToObject(scene(), target.transform());
    EXPECT_TRUE(any.isHit);
    EXPECT_EQ(any.go, &blocker);
    ExpectNear(any.hitPoint, {0, 4.5f, 0});
    // The tag is compared with the first object met. That is the obstacle, so the record comes
    // back empty although a Flower box lies further along the same line.
    HitInfo tagged = RayExtentions::GetRayInfoToObject(scene(), "Flower", target.transform());
    EXPECT_FALSE(tagged.isHit);
    EXPECT_EQ(tagged.go, nullptr);
    EXPECT_EQ(tagged.hitPoint, Vec3::Zero());
    // Off the default layers the blocker is looked through.
    blocker.layer = LayerMask::NameToLayer("Ignore Raycast");
    EXPECT_EQ(RayExtentions::GetRayHitInfo(scene()).go, &target);
    // Passing all layers explicitly brings the blocker back into view.
    EXPECT_EQ(RayExtentions::GetRayHitInfo(scene(), "Obstacle", LayerMask::Everything).go, &blocker);
}

TEST_F(Picking, DefaultLayersAreAllButIgnoreRaycast) {
    EXPECT_EQ(RayExtentions::DefaultLayers(), LayerMask::DefaultRaycastLayers);
}

TEST_F(Picking, ComponentPickersFilterByTagAndKind) {
    GameObject& first = Box({0, 0, 0});
    // Kept so the pickers can be checked to return this very component and not merely one of the
    // right kind.
    Marker& firstMarker = first.AddComponent<Marker>();
    first.AddComponent<BoxCollider>().SetSize({2, 2, 2});  // hit twice through two colliders
    Box({0, -3, 0}, "Obstacle").AddComponent<Marker>();
    Box({0, -6, 0});  // right tag, no marker
    Box({0, -150, 0}).AddComponent<Marker>();

    EXPECT_EQ(RayExtentions::GetObjectWithMouseRay<Marker>(scene(), "Flower"), &firstMarker);
    // The single picker judges the first object hit, which is a Flower, so the Obstacle marker
    // behind it is not found.
    EXPECT_EQ(RayExtentions::GetObjectWithMouseRay<Marker>(scene(), "Obstacle"), nullptr);
    // The list form goes through each hit within reach: the Obstacle fails on its tag and the box
    // at -6 has no marker, which leaves the first object, once for each of its two colliders.
    std::vector<Marker*> all = RayExtentions::GetObjectsWithMouseRay<Marker>(scene(), "Flower");
    EXPECT_EQ(all, (std::vector<Marker*>{&firstMarker, &firstMarker}));  // the far one is beyond 100

    GameObject& target = scene().CreateObject("target");
    target.transform().SetPosition({0, -200, 0});
    // An inactive object takes no hits, so the Obstacle box at -3 is now the first one on the line
    // and the Flower query returns null.
    first.SetActive(false);
    EXPECT_EQ(RayExtentions::GetObjectWithRayToObject<Marker>(scene(), "Flower", target.transform()), nullptr);
    // The list form still reaches the Obstacle marker, and with one collider on that box it
    // appears once.
    EXPECT_EQ(RayExtentions::GetObjectsWithRayToObject<Marker>(scene(), "Obstacle", target.transform()).size(), 1u);
    // None of the boxes is on the Water layer, so the mask leaves nothing to hit.
    EXPECT_EQ(RayExtentions::GetObjectWithRayToObject<Marker>(scene(), "Flower", target.transform(),
                                                              LayerMask::GetMask({"Water"})),
              nullptr);
}

TEST(RayExtentions, NoMainCameraIsRefused) {
    Runtime rt;
    // Without a camera no ray can be built, and the helpers throw instead of returning a zero
    // point that would look like a miss.
    EXPECT_THROW(RayExtentions::GetWorldPositionOnPlaneY(rt.scene(), 0), std::logic_error);
    EXPECT_THROW(RayExtentions::GetRayHitInfo(rt.scene()), std::logic_error);
}

TEST(InputHelper, ForwardsTheFramesKeys) {
    Runtime rt;
    rt.input().KeyDown(Key::Space);
    rt.input().Sample();
    // In the frame of the press the key counts both as just pressed and as held.
    EXPECT_TRUE(InputHelper::GetKeyDown(rt.scene(), Key::Space));
    EXPECT_TRUE(InputHelper::GetKey(rt.scene(), Key::Space));
    EXPECT_FALSE(InputHelper::GetKeyUp(rt.scene(), Key::Space));
    rt.input().KeyUp(Key::Space);
    rt.input().Sample();
    // After the release is sampled the key reads as just released and no longer held.
    EXPECT_TRUE(InputHelper::GetKeyUp(rt.scene(), Key::Space));
    EXPECT_FALSE(InputHelper::GetKey(rt.scene(), Key::Space));
}
