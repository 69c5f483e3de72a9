/*
 * Ray queries run here against box and sphere colliders in a live scene, followed by a separate
 * check of how layer names map to numbers and mask bits. Each fixture test starts with its own
 * Runtime, places colliders along the z axis, and compares the hits by object name. No physics
 * step is run between placing and querying, so the queries have to work from the current
 * transforms.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"

using namespace bloom;

namespace {

// Unit boxes named by their z along the track, ray from the origin forward.
struct Raycast : ::testing::Test {
    Runtime rt;
    const Ray forward{{0, 0, 0}, {0, 0, 1}};

    // The name comes from z cut to an int, so use whole, distinct values of z or the names stop
    // telling objects apart. The layer is set on the object, the trigger flag on the collider.
    BoxCollider& At(float z, int layer = 0, bool trigger = false) {
        GameObject& o = rt.scene().CreateObject("z" + std::to_string(int(z)));
        o.transform().SetPosition({0, 0, z});
        o.layer = layer;
        auto& c = o.AddComponent<BoxCollider>();
        c.SetTrigger(trigger);
        return c;
    }
    std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> n;
        for (auto& h : hits) n.push_back(h.collider->gameObject().name);
        return n;
    }
};

}  // namespace

TEST_F(Raycast, ReportsTheClosestEntryPointNormalAndDistance) {
    At(10);
    // The nearest box is neither first nor last to be created, so creation order can't give the
    // right answer. A unit box at z = 5 spans 4.5 to 5.5, hence the distance of 4.5, and its entry
    // face points back at the origin.
    BoxCollider& near = At(5);
    At(15);
    RaycastHit hit;
    ASSERT_TRUE(rt.physics().Raycast(forward, hit));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_FLOAT_EQ(hit.point.z, 4.5f);
    EXPECT_FLOAT_EQ(hit.normal.z, -1);

    // Nothing behind the origin, nothing from inside a collider.
    EXPECT_FALSE(rt.physics().Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit));
    ASSERT_TRUE(rt.physics().Raycast(Ray({0, 0, 5}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "z10");
}

TEST_F(Raycast, AllIsNearestFirstAndHonoursDistanceMaskTriggersAndLiveness) {
    // Created out of order, so the expected lists hold only if the hits are sorted by distance.
    At(15);
    At(5, LayerMask::NameToLayer("Ignore Raycast"));
    At(10, LayerMask::NameToLayer("Water"));
    At(20, 0, true);
    At(25).gameObject().SetActive(false);
    auto& physics = rt.physics();
    using Names = std::vector<std::string>;
    // The local alias Names hides the fixture's method, hence this->. The default mask drops z5,
    // triggers count by default so z20 stays, and the inactive z25 is left out.
    EXPECT_EQ(this->Names(physics.RaycastAll(forward)), (Names{"z10", "z15", "z20"}));
    // The front face of z15 is at 14.5, so 14.6 reaches it and 14.4 does not.
    EXPECT_EQ(this->Names(physics.RaycastAll(forward, 14.6f)), (Names{"z10", "z15"}));
    EXPECT_EQ(this->Names(physics.RaycastAll(forward, 14.4f)), (Names{"z10"}));
    EXPECT_EQ(this->Names(physics.RaycastAll(forward, PhysicsWorld::kInfinity, LayerMask::Everything)),
              (Names{"z5", "z10", "z15", "z20"}));
    EXPECT_EQ(this->Names(physics.RaycastAll(forward, PhysicsWorld::kInfinity, LayerMask::GetMask({"Default"}), false)),
              (Names{"z15"}));
    RaycastHit hit;
    EXPECT_TRUE(physics.Raycast(forward, hit, 100, LayerMask::GetMask({"Ignore Raycast", "Water"})));
    EXPECT_EQ(hit.collider->gameObject().name, "z5");
    // No object is on the UI layer and the unknown name adds no bit, so nothing can be hit.
    EXPECT_FALSE(physics.Raycast(forward, hit, 100, LayerMask::GetMask({"UI", "no such layer"})));
}

TEST_F(Raycast, MeetsTurnedAndScaledShapesWhereTheyAreNow) {
    // A 1 x 1 x 6 box turned 90 degrees about up lies across the track at z = 10.
    BoxCollider& bar = At(10);
    // After the turn the long side covers x from -3 to 3 and the front face is at z = 9.5. So x =
    // 2.5 hits and x = 3.5 misses.
    bar.SetSize({1, 1, 6});
    bar.transform().SetEulerAngles({0, 90, 0});
    RaycastHit hit;
    ASSERT_TRUE(rt.physics().Raycast(Ray({2.5f, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4);
    EXPECT_FALSE(rt.physics().Raycast(Ray({3.5f, 0, 0}, {0, 0, 1}), hit));

    // A sphere of radius 0.5 under a parent scaled by 4 has radius 2; moving
    // the parent moves it without any physics step.
    GameObject& parent = rt.scene().CreateObject("parent");
    parent.transform().SetLocalScale({1, 4, 2});
    GameObject& ball = rt.scene().CreateObject("ball", &parent.transform());
    ball.AddComponent<SphereCollider>();
    // Moved after the collider was added. The sphere's lower side is then at 20 - 2 = 18.
    parent.transform().SetPosition({0, 20, 0});
    ASSERT_TRUE(rt.physics().Raycast(Ray({0, 0, 0}, {0, 1, 0}), hit));
    EXPECT_EQ(&hit.collider->gameObject(), &ball);
    EXPECT_NEAR(hit.distance, 18, 1e-4);
    EXPECT_NEAR(hit.normal.y, -1, 1e-4);
}

TEST(Layers, NamesAndMasks) {
    struct Case {
        const char* name;
        int layer;
    };
    // Lookup is exact and case-sensitive. "Everything" is a mask, not a layer, so it gives -1 like
    // an unknown name.
    for (Case c : {Case{"Default", 0},
                   {"TransparentFX", 1},
                   {"Ignore Raycast", 2},
                   {"Water", 4},
                   {"UI", 5},
                   {"Ground", 8},
                   {"Stack", 9},
                   {"Everything", -1},
                   {"", -1},
                   {"default", -1}}) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        if (c.layer >= 0) {
            EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
        }
    }
    // Default is bit 0 and Water bit 4; the unknown name is skipped rather than spoiling the mask.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Water", "nope"}), 0b10001);
    EXPECT_EQ(LayerMask::DefaultRaycastLayers, LayerMask::Everything & ~LayerMask::GetMask({"Ignore Raycast"}));
    // Layers run from 0 to 31, so 32 must be refused even by the full mask.
    EXPECT_FALSE(LayerMask::Contains(LayerMask::Everything, 32));
    EXPECT_TRUE(LayerMask::Contains(LayerMask::Everything, 31));
}
